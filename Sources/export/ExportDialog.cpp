// The export's width dialog: the width field, the height that follows it,
// and the answer to the fractal window.

#include <ExportWindows.h>

#include <Button.h>
#include <InterfaceDefs.h>
#include <StringView.h>
#include <TextView.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// Six digits are enough for the largest width.
constexpr int32 kWidthDigits = 6;

// A width field that tells its window of every edit at once, so that the
// height beside it never lags behind the key just typed.
class WidthField : public BTextView {
public:
	WidthField(BRect frame)
		: BTextView(frame, "width", BRect(2, 2, frame.Width() - 2, frame.Height() - 2),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE)
	{
		SetMaxBytes(kWidthDigits);
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		BTextView::KeyDown(bytes, numBytes);
		BMessage edited(kMsgExportWidthEdited);
		Window()->MessageReceived(&edited);
	}
};

} // namespace

ExportDialog::ExportDialog(BRect frame, BMessenger target, long viewWidth, long viewHeight)
	:
	BWindow(frame, "Export Image", B_TITLED_WINDOW, 0, B_CURRENT_WORKSPACE),
	fTarget(target),
	fViewWidth(viewWidth),
	fViewHeight(viewHeight)
{
	BRect b = Bounds();
	BView* panel = new BView(b, "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	AddChild(panel);
	panel->AddChild(new BStringView(BRect(10, 15, 110, 35), "label", "Width in pixels:"));
	fWidth = new WidthField(BRect(115, 15, 175, 35));
	panel->AddChild(fWidth);
	fHeight = new BStringView(BRect(182, 15, b.right - 10, 35), "height", "");
	panel->AddChild(fHeight);
	panel->AddChild(new BButton(BRect(b.right - 190, b.bottom - 40, b.right - 110, b.bottom - 12),
		"cancel", "Cancel", new BMessage(kMsgExportDialogCancel)));
	fOK = new BButton(BRect(b.right - 100, b.bottom - 40, b.right - 10, b.bottom - 12), "ok",
		"Export...", new BMessage(kMsgExportDialogOK));
	panel->AddChild(fOK);
	fOK->MakeDefault(true);

	fWidth->SetText(std::to_string(viewWidth).c_str());
	fWidth->SelectAll();
	fWidth->MakeFocus(true);
	ShowHeight();
	Show();
}

ExportDialog::~ExportDialog() = default;

long ExportDialog::Width() const
{
	const char* text = fWidth->Text();
	char* end = nullptr;
	errno = 0;
	long width = strtol(text, &end, 10);
	if (end == text || *end != '\0' || errno != 0 || width < 1 || width > kExportMaxSide)
		return 0;
	long height = ExportHeight(fViewWidth, fViewHeight, width);
	return height <= kExportMaxSide ? width : 0;
}

void ExportDialog::ShowHeight()
{
	long width = Width();
	std::string text = width > 0
		? "x " + std::to_string(ExportHeight(fViewWidth, fViewHeight, width)) + " pixels"
		: "from 1 to " + std::to_string(kExportMaxSide) + " pixels each way";
	fHeight->SetText(text.c_str());
	fOK->SetEnabled(width > 0);
}

void ExportDialog::MessageReceived(BMessage* theEvent)
{
	switch (theEvent->what) {
		case kMsgExportWidthEdited:
			ShowHeight();
			break;
		case kMsgExportDialogOK: {
			long width = Width();
			if (width == 0)
				break;
			BMessage answer(kMsgExportWidth);
			answer.AddInt32("width", (int32)width);
			fTarget.SendMessage(&answer);
			Lock();
			Quit();
			break;
		}
		case kMsgExportDialogCancel:
			Lock();
			Quit();
			break;
		default:
			BWindow::MessageReceived(theEvent);
			break;
	}
}
