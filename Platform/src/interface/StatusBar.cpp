// A progress bar with its texts.

#include <StatusBar.h>

#include <InterfaceDefs.h>

#include <algorithm>

namespace {

// The bar's height and the space between the texts and the bar.
constexpr float kBarHeight = 12;
constexpr float kGap = 3;

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string TextOf(const char* text)
{
	return text != nullptr ? text : "";
}

} // namespace

BStatusBar::BStatusBar(BRect frame, const char* name, const char* label,
	const char* trailingLabel)
	:
	BView(frame, name, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW),
	fLabel(TextOf(label)),
	fTrailingLabel(TextOf(trailingLabel)),
	fBarColor(make_color(50, 150, 255))
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
}

BStatusBar::~BStatusBar() = default;

void BStatusBar::AttachedToWindow()
{
	BView::AttachedToWindow();
	// Takes over the parent's background so the bar blends in; without a parent the panel colours
	// from the constructor stay.
	if (Parent() != nullptr) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(Parent()->ViewColor());
	}
}

BRect BStatusBar::BarFrame() const
{
	BRect bounds = Bounds();
	// The bar sits at the bottom of the view. In a view lower than kBarHeight it starts at the top
	// edge instead of above it.
	return BRect(bounds.left, std::max(bounds.top, bounds.bottom - kBarHeight), bounds.right,
		bounds.bottom);
}

void BStatusBar::Draw(BRect)
{
	BRect bar = BarFrame();
	font_height height;
	GetFontHeight(&height);
	// With the bar's top at 20 and a descent of 3, the baseline is 20 - 3 - 3 = 14, so descenders
	// end kGap above the bar.
	float baseline = bar.top - kGap - height.descent;
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
	DrawString((fLabel + fText).c_str(), BPoint(Bounds().left, baseline));
	// The order mirrors the left side: there the fixed label comes first, here it comes last, as
	// in "3" followed by " of 10".
	std::string trailing = fTrailingText + fTrailingLabel;
	DrawString(trailing.c_str(), BPoint(Bounds().right - StringWidth(trailing.c_str()), baseline));

	FillRect(bar, ui_color(B_CONTROL_BACKGROUND_COLOR));
	// A maximum of 0 is allowed, and this check keeps it out of the division. A value of 25 out of
	// 100 fills 50 of a bar 200 wide.
	if (fMax > 0 && fValue > 0) {
		BRect done = bar;
		done.right = bar.left + (bar.Width()) * (fValue / fMax);
		FillRect(done, fBarColor);
	}
	SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
	StrokeRect(bar);
}

void BStatusBar::Update(float delta, const char* text, const char* trailingText)
{
	SetTo(fValue + delta, text, trailingText);
}

void BStatusBar::SetTo(float value, const char* text, const char* trailingText)
{
	// std::clamp needs a lower bound no greater than the upper; SetMaxValue keeps fMax from going
	// below 0.
	fValue = std::clamp(value, 0.0f, fMax);
	// Null keeps the current text here, while in SetText and SetTrailingText it clears it.
	if (text != nullptr)
		fText = text;
	if (trailingText != nullptr)
		fTrailingText = trailingText;
	Invalidate();
}

// Starts over with new labels, where null means empty. The maximum and the bar colour are kept.
void BStatusBar::Reset(const char* label, const char* trailingLabel)
{
	fLabel = TextOf(label);
	fTrailingLabel = TextOf(trailingLabel);
	fText.clear();
	fTrailingText.clear();
	fValue = 0;
	Invalidate();
}

void BStatusBar::SetMaxValue(float max)
{
	fMax = std::max(max, 0.0f);
	// A lower maximum pulls the value down with it; raising it again does not bring the old value
	// back.
	fValue = std::min(fValue, fMax);
	Invalidate();
}

float BStatusBar::MaxValue() const
{
	return fMax;
}

float BStatusBar::CurrentValue() const
{
	return fValue;
}

void BStatusBar::SetText(const char* text)
{
	fText = TextOf(text);
	Invalidate();
}

const char* BStatusBar::Text() const
{
	return fText.c_str();
}

void BStatusBar::SetTrailingText(const char* text)
{
	fTrailingText = TextOf(text);
	Invalidate();
}

const char* BStatusBar::TrailingText() const
{
	return fTrailingText.c_str();
}

const char* BStatusBar::Label() const
{
	return fLabel.c_str();
}

const char* BStatusBar::TrailingLabel() const
{
	return fTrailingLabel.c_str();
}

void BStatusBar::SetBarColor(rgb_color color)
{
	fBarColor = color;
	Invalidate();
}

rgb_color BStatusBar::BarColor() const
{
	return fBarColor;
}
