#ifndef _ALERT_H
#define _ALERT_H

#include <Window.h>
#include <memory>

enum button_width {
	B_WIDTH_AS_USUAL,
	B_WIDTH_FROM_WIDEST,
	B_WIDTH_FROM_LABEL
};

enum alert_type {
	B_EMPTY_ALERT = 0,
	B_INFO_ALERT,
	B_IDEA_ALERT,
	B_WARNING_ALERT,
	B_STOP_ALERT
};

// A small modal window with a text and up to three buttons. Go() shows it,
// blocks the calling thread until a button is pressed (Enter presses the
// last one, Escape the first when there are several), deletes the alert and
// returns the pressed button's index (-1 when the alert is closed without
// one). The alert type is accepted but no icon is drawn.
class BAlert : public BWindow {
public:
	BAlert(const char* title, const char* text, const char* button0,
		const char* button1 = nullptr, const char* button2 = nullptr,
		button_width width = B_WIDTH_AS_USUAL, alert_type type = B_INFO_ALERT);
	virtual ~BAlert();

	int32 Go();
	virtual void MessageReceived(BMessage* message) override;
	virtual bool QuitRequested() override;

	const char* Text() const;
	int32 CountButtons() const;
	BButton* ButtonAt(int32 index) const;

	struct AlertData;

private:
	std::unique_ptr<AlertData> fAlert;
};

#endif
