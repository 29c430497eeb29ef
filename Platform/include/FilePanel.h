#ifndef _FILE_PANEL_H
#define _FILE_PANEL_H

#include <Entry.h>
#include <Messenger.h>
#include <memory>

class BMessage;
class BWindow;

// What a save panel sends when no message was set.
enum : uint32 {
	B_SAVE_REQUESTED = '_SVR'
};

enum file_panel_mode {
	B_OPEN_PANEL,
	B_SAVE_PANEL
};

class BRefFilter;

// A window for choosing files to open or a name to save under. It only
// reports the choice: in open mode its message (B_REFS_RECEIVED when none is
// set) goes to the target (the application when none is set) with one "refs"
// entry per chosen file; in save mode its message goes with "directory" (the
// folder's entry_ref) and "name". A folder lists all but its hidden entries
// (names that begin with "."): the node flavours and the ref filter narrow
// nothing, and no panel is modal.
// The panel's window is made hidden and lives as long as the panel; every
// call may be made from any thread.
class BFilePanel {
public:
	BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = nullptr,
		const entry_ref* directory = nullptr, uint32 nodeFlavors = 0,
		bool allowMultipleSelection = true, BMessage* message = nullptr,
		BRefFilter* filter = nullptr, bool modal = false, bool hideWhenDone = true);
	virtual ~BFilePanel();
	BFilePanel(const BFilePanel&) = delete;
	BFilePanel& operator=(const BFilePanel&) = delete;

	void Show();
	void Hide();
	bool IsShowing() const;

	void SetTarget(BMessenger target);
	// The panel keeps its own copy.
	void SetMessage(BMessage* message);
	void SetSaveText(const char* text);
	void SetPanelDirectory(const entry_ref* directory);
	void SetPanelDirectory(const char* path);
	void GetPanelDirectory(entry_ref* ref) const;
	file_panel_mode PanelMode() const;
	BWindow* Window() const;

	struct PanelData;

private:
	std::unique_ptr<PanelData> fPanel;
};

#endif
