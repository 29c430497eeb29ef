#ifndef _FILE_PANEL_WINDOW_H
#define _FILE_PANEL_WINDOW_H

#include "FilePanelDirectory.h"

#include <FilePanel.h>
#include <Messenger.h>
#include <Window.h>

#include <memory>
#include <string>
#include <vector>

class BButton;
class BStringView;
class PanelFilterToggle;
class PanelListView;
class PanelNameField;

// What the panel's buttons post to its window.
enum : uint32 {
	kPanelConfirm = 'fpOK',
	kPanelParentButton = 'fpUP',
	kPanelCancelButton = 'fpCB'
};

// The window of a file panel: a path bar with a "Parent" button, the list
// of the folder's entries, in save mode a name field, a check box that lists
// only fractal files (on at first in open mode), and the buttons "Cancel"
// and "Open" or "Save". It reports the user's choice to the target and never
// changes anything on disk. An open panel shows itself in the folder last
// used by any panel of the process, unless its own folder was set since. A
// name typed as an absolute path, or one that begins with "~/", saves in the
// folder of the path. Closing it only hides it: the window lives as long as
// its BFilePanel. Everything but the constructor is called with the window
// locked.
class PanelWindow : public BWindow {
public:
	PanelWindow(file_panel_mode mode, const std::string& folder, bool multipleSelection,
		bool hideWhenDone);

	virtual void MessageReceived(BMessage* message) override;
	virtual bool QuitRequested() override;
	virtual void FrameResized(float newWidth, float newHeight) override;

	// Reads the folder again, puts the save text back and selects it, and
	// focuses the field or the list; called before each showing.
	void PrepareToShow();

	// An invalid messenger sends to the application again.
	void SetTarget(BMessenger target);
	void SetMessage(const BMessage* message);
	void SetSaveText(const char* text);
	void SetFolder(const std::string& path);
	const std::string& Folder() const { return fDirectory.Path(); }
	const PanelDirectory& Directory() const { return fDirectory; }

	PanelListView* List() const { return fList; }
	PanelNameField* NameField() const { return fNameField; }
	BStringView* PathBar() const { return fPathBar; }
	BButton* ConfirmButton() const { return fConfirmButton; }
	BButton* CancelButton() const { return fCancelButton; }
	BButton* ParentButton() const { return fParentButton; }
	PanelFilterToggle* FilterToggle() const { return fFilterToggle; }

private:
	void BuildViews(bool multipleSelection);
	void ShowFolder(const std::string& path, const std::string& select);
	void UpdatePathBar();
	void GoToParent();
	void FocusInput();
	void Invoked();
	void Confirm();
	void ConfirmOpen();
	void ConfirmSave();
	bool TakeTypedPath(std::string* name);
	void FilterToggled();
	bool SelectionIsOneFolder(std::string* name) const;
	void SelectionChanged();
	void Send(BMessage* reply);
	void Done();

	file_panel_mode fMode;
	bool fHideWhenDone;
	PanelDirectory fDirectory;
	BMessenger fTarget;
	bool fTargetSet = false;
	std::unique_ptr<BMessage> fMessage;
	std::string fSaveText;
	// When the folder shown was last chosen (PanelNextStamp).
	int64 fFolderStamp = 0;

	BStringView* fPathBar = nullptr;
	BButton* fParentButton = nullptr;
	PanelListView* fList = nullptr;
	PanelNameField* fNameField = nullptr;
	PanelFilterToggle* fFilterToggle = nullptr;
	BButton* fConfirmButton = nullptr;
	BButton* fCancelButton = nullptr;
};

#endif
