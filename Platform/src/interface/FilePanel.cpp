// BFilePanel: the owner's handle on a panel window. Every call locks the
// window, so any thread may make it.

#include <FilePanel.h>

#include "FilePanelReply.h"
#include "FilePanelWindow.h"

#include <Message.h>

struct BFilePanel::PanelData {
	file_panel_mode mode = B_OPEN_PANEL;
	PanelWindow* window = nullptr;
	// Tells whether the window still exists: the application may end it
	// before the panel object goes.
	BMessenger messenger;
};

namespace {

// Holds the panel window's lock for a scope; a window that has gone is
// not touched.
class PanelLock {
public:
	explicit PanelLock(const BFilePanel::PanelData& data)
		:
		fWindow(data.messenger.LockTarget() ? data.window : nullptr)
	{
	}
	~PanelLock()
	{
		if (fWindow != nullptr)
			fWindow->Unlock();
	}
	PanelLock(const PanelLock&) = delete;
	PanelLock& operator=(const PanelLock&) = delete;

	PanelWindow* operator->() const { return fWindow; }
	explicit operator bool() const { return fWindow != nullptr; }

	// Gives up the lock without unlocking, for a window that quits.
	void Release() { fWindow = nullptr; }

private:
	PanelWindow* fWindow;
};

} // namespace

BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory,
	uint32, bool allowMultipleSelection, BMessage* message, BRefFilter*, bool,
	bool hideWhenDone)
	:
	fPanel(std::make_unique<PanelData>())
{
	fPanel->mode = mode;
	std::string folder = directory != nullptr ? directory->Path() : PanelHomePath();
	fPanel->window = new PanelWindow(mode, folder, allowMultipleSelection, hideWhenDone);
	fPanel->messenger = BMessenger(fPanel->window);
	if (target != nullptr)
		fPanel->window->SetTarget(*target);
	fPanel->window->SetMessage(message);
}

BFilePanel::~BFilePanel()
{
	PanelLock window(*fPanel);
	if (window) {
		window->Quit();
		window.Release();
	}
}

void BFilePanel::Show()
{
	PanelLock window(*fPanel);
	if (!window)
		return;
	window->PrepareToShow();
	if (window->IsHidden())
		window->Show();
	window->Activate();
}

void BFilePanel::Hide()
{
	PanelLock window(*fPanel);
	if (window && !window->IsHidden())
		window->Hide();
}

bool BFilePanel::IsShowing() const
{
	PanelLock window(*fPanel);
	return window && !window->IsHidden();
}

void BFilePanel::SetTarget(BMessenger target)
{
	PanelLock window(*fPanel);
	if (window)
		window->SetTarget(target);
}

void BFilePanel::SetMessage(BMessage* message)
{
	PanelLock window(*fPanel);
	if (window)
		window->SetMessage(message);
}

void BFilePanel::SetSaveText(const char* text)
{
	PanelLock window(*fPanel);
	if (window)
		window->SetSaveText(text);
}

void BFilePanel::SetPanelDirectory(const entry_ref* directory)
{
	if (directory != nullptr)
		SetPanelDirectory(directory->Path().c_str());
}

void BFilePanel::SetPanelDirectory(const char* path)
{
	PanelLock window(*fPanel);
	if (window && path != nullptr)
		window->SetFolder(path);
}

void BFilePanel::GetPanelDirectory(entry_ref* ref) const
{
	PanelLock window(*fPanel);
	if (window && ref != nullptr)
		*ref = PanelFolderRef(window->Folder());
}

file_panel_mode BFilePanel::PanelMode() const
{
	return fPanel->mode;
}

BWindow* BFilePanel::Window() const
{
	return fPanel->messenger.IsValid() ? fPanel->window : nullptr;
}
