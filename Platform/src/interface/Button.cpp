// A push button. Pressing the primary button over it and releasing it there
// invokes it; moving out while held lets the button pop back up. Space and
// Enter invoke a focused button, and the window's default button (drawn with
// a heavier frame) is invoked by Enter anywhere in the window.

#include <Button.h>

#include <Message.h>
#include <Window.h>

namespace {

const rgb_color kFace = make_color(232, 232, 232);
const rgb_color kPressedFace = make_color(176, 176, 176);
const rgb_color kBorder = make_color(120, 120, 120);
const rgb_color kDefaultBorder = make_color(40, 40, 40);
const rgb_color kLabel = make_color(0, 0, 0);
const rgb_color kDisabledLabel = make_color(150, 150, 150);

} // namespace

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	BInvoker(message, nullptr),
	fLabel(label != nullptr ? label : "")
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

BButton::~BButton() = default;

void BButton::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (Parent() != nullptr) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(Parent()->ViewColor());
	}
	if (fDefault)
		Window()->SetDefaultButton(this);
}

void BButton::Draw(BRect)
{
	BRect bounds = Bounds();
	FillRect(bounds, ViewColor());
	BRect body = bounds.InsetByCopy(2, 2);
	FillRect(body, fPressed ? kPressedFace : kFace);
	SetHighColor(kBorder);
	StrokeRect(body);
	if (IsDefault()) {
		SetHighColor(kDefaultBorder);
		StrokeRect(bounds);
		StrokeRect(bounds.InsetByCopy(1, 1));
	}

	font_height height;
	GetFontHeight(&height);
	float width = StringWidth(fLabel.c_str());
	float x = bounds.left + (bounds.Width() - width) / 2;
	float baseline = bounds.top + (bounds.Height() + height.ascent - height.descent) / 2;
	SetHighColor(fEnabled ? kLabel : kDisabledLabel);
	DrawString(fLabel.c_str(), BPoint(x, baseline));
	if (IsFocus()) {
		SetHighColor(ui_color(B_NAVIGATION_BASE_COLOR));
		StrokeLine(BPoint(x, baseline + 2), BPoint(x + width, baseline + 2));
	}
}

void BButton::MouseDown(BPoint where)
{
	if (!fEnabled || !Bounds().Contains(where))
		return;
	fTracking = true;
	fPressed = true;
	Invalidate();
}

void BButton::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fTracking)
		return;
	bool inside = Bounds().Contains(where);
	if (inside != fPressed) {
		fPressed = inside;
		Invalidate();
	}
}

void BButton::MouseUp(BPoint where)
{
	if (!fTracking)
		return;
	fTracking = false;
	fPressed = false;
	Invalidate();
	if (Bounds().Contains(where))
		Invoke();
}

void BButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER) && fEnabled) {
		Invoke();
		return;
	}
	BView::KeyDown(bytes, numBytes);
}

status_t BButton::Invoke(BMessage* message)
{
	if (!fEnabled)
		return B_NOT_ALLOWED;
	if (IsTargetSet())
		return BInvoker::Invoke(message);
	BMessage* toSend = message != nullptr ? message : Message();
	if (toSend == nullptr)
		return B_BAD_VALUE;
	if (Window() == nullptr)
		return B_BAD_PORT_ID;
	return Window()->PostMessage(toSend);
}

void BButton::MakeDefault(bool isDefault)
{
	fDefault = isDefault;
	BWindow* window = Window();
	if (window == nullptr)
		return;
	// The window may call back here when its default changes; only act on a real change.
	if (isDefault && window->DefaultButton() != this)
		window->SetDefaultButton(this);
	else if (!isDefault && window->DefaultButton() == this)
		window->SetDefaultButton(nullptr);
	Invalidate();
}

bool BButton::IsDefault() const
{
	return Window() != nullptr ? Window()->DefaultButton() == this : fDefault;
}

void BButton::SetLabel(const char* label)
{
	fLabel = label != nullptr ? label : "";
	Invalidate();
}

const char* BButton::Label() const
{
	return fLabel.c_str();
}

void BButton::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	if (!enabled)
		fTracking = fPressed = false;
	Invalidate();
}

bool BButton::IsEnabled() const
{
	return fEnabled;
}
