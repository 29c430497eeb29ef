#ifndef EXPORT_WINDOWS_H
#define EXPORT_WINDOWS_H

#include <FractalExport.h>
#include <Messenger.h>
#include <Window.h>

#include <atomic>
#include <string>

class BButton;
class BStatusBar;
class BStringView;
class BTextView;

// The messages of the export's windows.
enum : uint32 {
	// The dialog's answer to its target: the int32 "width" chosen.
	kMsgExportWidth = 'EXWD',
	// The dialog's width field was edited.
	kMsgExportWidthEdited = 'EXWE',
	kMsgExportDialogOK = 'EXOK',
	kMsgExportDialogCancel = 'EXCA',
	// From the export's thread: the int32 "percent" done, and the status
	// ("status", int32) it ended with.
	kMsgExportProgress = 'EXPR',
	kMsgExportEnded = 'EXEN',
	// The progress window's Cancel.
	kMsgExportCancel = 'EXCN',
	// The fractal window went: the export is cancelled without a word.
	kMsgExportAbandon = 'EXAB'
};

// Asks for the width of a picture of a view of viewWidth x viewHeight
// pixels, pre-filled with the view's own, and shows the height that follows
// beside it. OK sends kMsgExportWidth with the int32 "width" to the target;
// it is enabled only for a picture of 1 to kExportMaxSide pixels each way.
class ExportDialog : public BWindow {
public:
	ExportDialog(BRect frame, BMessenger target, long viewWidth, long viewHeight);
	virtual ~ExportDialog();
	virtual void MessageReceived(BMessage* theEvent) override;

	// The width typed, or 0 when it gives no picture that can be made.
	long Width() const;

private:
	void ShowHeight();

	BMessenger fTarget;
	long fViewWidth;
	long fViewHeight;
	BTextView* fWidth;
	BStringView* fHeight;
	BButton* fOK;
};

// Runs one export on a thread of its own and shows how far it has come, with
// a Cancel button. When the export ends the window shows its result (done,
// cancelled or the error, naming the file) and goes. Closing the window, or
// its being ended with the application, cancels the export and waits for
// its thread, which leaves nothing behind.
class ExportProgressWindow : public BWindow, public ExportListener {
public:
	ExportProgressWindow(BRect frame, const ExportRecord& theRecord, const rgb_color* colours,
		const std::string& path);
	virtual ~ExportProgressWindow();
	virtual void MessageReceived(BMessage* theEvent) override;
	virtual bool QuitRequested() override;

	// Starts the export's thread, before the window is shown; B_OK or the
	// status of the failure.
	status_t Start();

	// On the export's thread.
	virtual void ExportProgress(double fraction) override;
	virtual bool ExportCancelled() override;

private:
	static int32 Run(void* window);
	void ShowResult(status_t status);

	ExportRecord fRecord;
	const rgb_color* fColours;
	std::string fPath;
	// This window, for the export's thread to post to.
	BMessenger fSelf;
	thread_id fThread;
	std::atomic<bool> fCancelled;
	int fPercentShown;
	BStatusBar* fBar;
	BButton* fCancel;
};

#endif
