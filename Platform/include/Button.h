#ifndef _BUTTON_H
#define _BUTTON_H

#include <Invoker.h>
#include <View.h>
#include <string>

// A push button. A click (press and release inside) invokes it. The window's
// default button is drawn with a heavier frame and is invoked by Enter.
class BButton : public BView, public BInvoker {
public:
	BButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BButton();

	virtual void Draw(BRect updateRect) override;
	virtual void MouseDown(BPoint where) override;
	virtual void MouseUp(BPoint where) override;
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	virtual void KeyDown(const char* bytes, int32 numBytes) override;
	virtual void AttachedToWindow() override;
	virtual status_t Invoke(BMessage* message = nullptr) override;

	virtual void MakeDefault(bool isDefault);
	bool IsDefault() const;
	void SetLabel(const char* label);
	const char* Label() const;
	void SetEnabled(bool enabled);
	bool IsEnabled() const;

private:
	std::string fLabel;
	bool fEnabled = true;
	bool fPressed = false;
	bool fTracking = false;
	// Asked to be the default button; applied to the window once attached.
	bool fDefault = false;
};

#endif
