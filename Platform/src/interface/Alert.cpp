// A modal alert: text and up to three buttons, bottom right, the last one the
// default. Go() blocks the calling thread on a condition variable until a
// button is pressed; the alert's own thread resolves the answer and ends the
// window, which deletes itself. Closing the alert without a button answers -1.

#include <Alert.h>

#include "AlertRegistry.h"
#include "TextLayout.h"
#include "display/WindowPort.h"

#include <Button.h>
#include <Message.h>
#include <Screen.h>
#include <View.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

enum : uint32 { kAlertButton = 'alBt' };

constexpr float kMinWidth = 310;
constexpr float kStripeWidth = 30;
constexpr float kTextLeft = kStripeWidth + 12;
constexpr float kMargin = 10;
constexpr float kButtonGap = 8;
constexpr float kButtonHeight = 24;
constexpr float kUsualButtonWidth = 75;
constexpr float kLabelPadding = 20;

const rgb_color kStripe = make_color(200, 200, 200);

BFont AlertFont()
{
	return be_plain_font != nullptr ? *be_plain_font : BFont();
}

float LineHeight(const BFont& font)
{
	font_height height;
	font.GetHeight(&height);
	return height.ascent + height.descent + height.leading;
}

std::vector<float> ButtonWidths(const std::vector<std::string>& labels, button_width rule)
{
	BFont font = AlertFont();
	std::vector<float> widths;
	float widest = 0;
	for (const std::string& label : labels) {
		float width = font.StringWidth(label.c_str()) + kLabelPadding;
		if (rule == B_WIDTH_AS_USUAL)
			width = std::max(width, kUsualButtonWidth);
		widths.push_back(width);
		widest = std::max(widest, width);
	}
	if (rule == B_WIDTH_FROM_WIDEST)
		std::fill(widths.begin(), widths.end(), widest);
	return widths;
}

// Draws the stripe and the wrapped text; Escape presses the first of several
// buttons and Enter the last.
class AlertView : public BView {
public:
	AlertView(BRect frame, const std::string& text, BAlert* alert)
		:
		BView(frame, "alert", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
		fText(text),
		fAlert(alert)
	{
		SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	}

	void Draw(BRect) override
	{
		BRect bounds = Bounds();
		FillRect(bounds, ViewColor());
		FillRect(BRect(0, 0, kStripeWidth - 1, bounds.bottom), kStripe);
		BFont font;
		GetFont(&font);
		font_height height;
		font.GetHeight(&height);
		float width = bounds.Width() - kTextLeft - kMargin;
		std::vector<TextLine> lines = LayOutText(fText, font, width, true);
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		for (size_t i = 0; i < lines.size(); i++) {
			MovePenTo(kTextLeft, kMargin + i * LineHeight(font) + height.ascent);
			DrawString(fText.c_str() + lines[i].start, lines[i].end - lines[i].start);
		}
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		int32 count = fAlert->CountButtons();
		if (numBytes == 1 && bytes[0] == B_ESCAPE && count > 1)
			fAlert->ButtonAt(0)->Invoke();
		else if (numBytes == 1 && bytes[0] == B_ENTER)
			fAlert->ButtonAt(count - 1)->Invoke();
		else
			BView::KeyDown(bytes, numBytes);
	}

private:
	std::string fText;
	BAlert* fAlert;
};

} // namespace

// Shared between the alert's thread and the thread waiting in Go(), which
// keeps it alive after the window has deleted itself.
struct BAlert::AlertData {
	struct Answer {
		std::mutex lock;
		std::condition_variable done;
		bool answered = false;
		int32 button = -1;

		void Give(int32 index)
		{
			std::lock_guard<std::mutex> guard(lock);
			if (answered)
				return;
			answered = true;
			button = index;
			done.notify_all();
		}
	};

	std::string text;
	std::vector<BButton*> buttons;
	std::shared_ptr<Answer> answer = std::make_shared<Answer>();
};

namespace {

std::vector<std::string> Labels(const char* button0, const char* button1, const char* button2)
{
	std::vector<std::string> labels;
	for (const char* label : {button0, button1, button2}) {
		if (label == nullptr)
			break;
		labels.emplace_back(label);
	}
	if (labels.empty())
		labels.emplace_back("OK");
	return labels;
}

BRect AlertFrame(const std::string& text, const std::vector<float>& widths)
{
	float buttons = kMargin;
	for (float width : widths)
		buttons += width + kButtonGap;
	float width = std::max(kMinWidth, kTextLeft + buttons);
	BFont font = AlertFont();
	size_t lines = LayOutText(text, font, width - kTextLeft - kMargin, true).size();
	float height = kMargin + lines * LineHeight(font) + kMargin + kButtonHeight + kMargin;
	BRect screen = BScreen().Frame();
	float left = screen.IsValid() ? screen.left + (screen.Width() - width) / 2 : 100;
	float top = screen.IsValid() ? screen.top + (screen.Height() - height) / 2 : 100;
	return BRect(left, top, left + width, top + height);
}

} // namespace

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
	const char* button2, button_width width, alert_type)
	:
	BWindow(AlertFrame(text != nullptr ? text : "",
		ButtonWidths(Labels(button0, button1, button2), width)),
		title, B_MODAL_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
	fAlert(std::make_unique<AlertData>())
{
	fAlert->text = text != nullptr ? text : "";
	std::vector<std::string> labels = Labels(button0, button1, button2);
	std::vector<float> widths = ButtonWidths(labels, width);

	BRect bounds = Bounds();
	AlertView* view = new AlertView(bounds, fAlert->text, this);
	AddChild(view);
	float right = bounds.right - kMargin;
	float bottom = bounds.bottom - kMargin;
	std::vector<BButton*> placed(labels.size());
	for (int32 i = (int32)labels.size() - 1; i >= 0; i--) {
		BRect frame(right - widths[i], bottom - kButtonHeight, right, bottom);
		BMessage* message = new BMessage(kAlertButton);
		message->AddInt32("which", i);
		placed[i] = new BButton(frame, labels[i].c_str(), labels[i].c_str(), message,
			B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
		right = frame.left - kButtonGap;
	}
	for (BButton* button : placed)
		view->AddChild(button);
	fAlert->buttons = placed;
	placed.back()->MakeDefault(true);
	view->MakeFocus(true);
}

BAlert::~BAlert()
{
	RunningAlerts::Get().Remove(this);
	// An alert that ends without an answer (its window closed with the
	// application, say) still releases a waiting Go().
	fAlert->answer->Give(-1);
}

int32 BAlert::Go()
{
	std::shared_ptr<AlertData::Answer> answer = fAlert->answer;
	// A window that waits here for the user is not busy.
	display::WaitingForUser waiting;
	RunningAlerts::Get().Add(this);
	Show();
	std::unique_lock<std::mutex> guard(answer->lock);
	answer->done.wait(guard, [&answer] { return answer->answered; });
	return answer->button;
}

void BAlert::MessageReceived(BMessage* message)
{
	if (message->what != kAlertButton) {
		BWindow::MessageReceived(message);
		return;
	}
	int32 which = -1;
	message->FindInt32("which", &which);
	// Off the list before the caller wakes, so that what it does next
	// never finds an alert that has been answered.
	RunningAlerts::Get().Remove(this);
	fAlert->answer->Give(which);
	PostMessage(B_QUIT_REQUESTED);
}

bool BAlert::QuitRequested()
{
	RunningAlerts::Get().Remove(this);
	fAlert->answer->Give(-1);
	return true;
}

const char* BAlert::Text() const
{
	return fAlert->text.c_str();
}

int32 BAlert::CountButtons() const
{
	return (int32)fAlert->buttons.size();
}

BButton* BAlert::ButtonAt(int32 index) const
{
	if (index < 0 || index >= CountButtons())
		return nullptr;
	return fAlert->buttons[index];
}

