// The window of one export: its thread, its progress bar and Cancel button
// (which Escape presses too), and the result it shows when the export ends.

#include <ExportWindows.h>

#include <Alert.h>
#include <Button.h>
#include <InterfaceDefs.h>
#include <OS.h>
#include <StatusBar.h>
#include <WexlaWindows.h>

#include <string>

namespace {

std::string LeafName(const std::string& path)
{
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The window's only control, and so its focus from the start: clicks do not
// move the focus and Tab comes back to it, so every key reaches it, and
// Escape presses it as Space and Enter do.
class CancelButton : public BButton {
public:
	CancelButton(BRect frame)
		:
		BButton(frame, "cancel", "Cancel", new BMessage(kMsgExportCancel))
	{
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		if (numBytes == 1 && bytes[0] == B_ESCAPE)
			Invoke();
		else
			BButton::KeyDown(bytes, numBytes);
	}
};

} // namespace

ExportProgressWindow::ExportProgressWindow(BRect frame, const ExportRecord& theRecord,
	const rgb_color* colours, const std::string& path)
	:
	BWindow(frame, "Export Image", B_TITLED_WINDOW, 0, B_CURRENT_WORKSPACE),
	fRecord(theRecord),
	fColours(colours),
	fPath(path),
	fThread(-1),
	fCancelled(false),
	fPercentShown(-1)
{
	AddMainMenuShortcuts(this);
	BRect b = Bounds();
	BView* panel = new BView(b, "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	AddChild(panel);
	std::string label = "Exporting " + LeafName(path);
	fBar = new BStatusBar(BRect(10, 8, b.right - 10, 44), "progress", label.c_str());
	fBar->SetTrailingText("0%");
	panel->AddChild(fBar);
	fCancel = new CancelButton(BRect(b.right - 90, b.bottom - 38, b.right - 10, b.bottom - 10));
	panel->AddChild(fCancel);
	fCancel->MakeFocus(true);
	fSelf = BMessenger(this);
}

// However the window goes, the export is cancelled and its thread waited
// for, which removes what it had written.
ExportProgressWindow::~ExportProgressWindow()
{
	fCancelled = true;
	if (fThread >= 0) {
		status_t ignored;
		wait_for_thread(fThread, &ignored);
	}
}

status_t ExportProgressWindow::Start()
{
	thread_id thread = spawn_thread(Run, "export", B_LOW_PRIORITY, this);
	if (thread < 0)
		return thread;
	status_t status = resume_thread(thread);
	if (status == B_OK)
		fThread = thread;
	return status;
}

int32 ExportProgressWindow::Run(void* window)
{
	ExportProgressWindow* self = (ExportProgressWindow*)window;
	status_t status = ExportFractalImage(&self->fRecord, self->fColours, 0, self->fPath.c_str(),
		self);
	BMessage ended(kMsgExportEnded);
	ended.AddInt32("status", status);
	self->fSelf.SendMessage(&ended);
	return 0;
}

// Told only when the whole percentage changes, so that the window gets a
// hundred messages at most.
void ExportProgressWindow::ExportProgress(double fraction)
{
	int percent = (int)(fraction * 100);
	if (percent == fPercentShown)
		return;
	fPercentShown = percent;
	BMessage progress(kMsgExportProgress);
	progress.AddInt32("percent", percent);
	fSelf.SendMessage(&progress);
}

bool ExportProgressWindow::ExportCancelled()
{
	return fCancelled;
}

void ExportProgressWindow::MessageReceived(BMessage* theEvent)
{
	switch (theEvent->what) {
		case kMsgExportProgress: {
			int32 percent = 0;
			theEvent->FindInt32("percent", &percent);
			fBar->SetTo((float)percent, nullptr, (std::to_string(percent) + "%").c_str());
			break;
		}
		case kMsgExportCancel:
			fCancelled = true;
			fCancel->SetEnabled(false);
			break;
		case kMsgExportEnded: {
			int32 status = B_ERROR;
			theEvent->FindInt32("status", &status);
			Hide();
			ShowResult(status);
			Lock();
			Quit();
			break;
		}
		case kMsgExportAbandon:
			Lock();
			Quit();
			break;
		default:
			BWindow::MessageReceived(theEvent);
			break;
	}
}

bool ExportProgressWindow::QuitRequested()
{
	return true;
}

// A cancelled export ends without a word: the user asked for it, and the
// older file is left as it was.
void ExportProgressWindow::ShowResult(status_t status)
{
	if (status == B_CANCELED)
		return;
	std::string text;
	if (status == B_OK)
		text = "Exported " + fPath + ", " + std::to_string(fRecord.width) + " x "
			+ std::to_string(fRecord.height) + " pixels.";
	else
		text = "Unable to export " + fPath + ": " + ExportStatusText(status) + ".";
	BAlert* alert = new BAlert("Export Image", text.c_str(), "OK", nullptr, nullptr,
		B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
}
