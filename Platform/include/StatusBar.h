#ifndef _STATUS_BAR_H
#define _STATUS_BAR_H

#include <View.h>

#include <string>

// A bar that shows how far something has come: a label and a text at the
// top left, a trailing label and text at the top right, and below them a
// bar filled in proportion to the current value, from 0 to the maximum
// (100 unless set). Values are kept within 0 and the maximum.
class BStatusBar : public BView {
public:
	BStatusBar(BRect frame, const char* name, const char* label = nullptr,
		const char* trailingLabel = nullptr);
	virtual ~BStatusBar();

	virtual void AttachedToWindow() override;
	virtual void Draw(BRect updateRect) override;

	// Moves the value by delta, or to value; a text given replaces the one
	// shown, a null one keeps it.
	void Update(float delta, const char* text = nullptr, const char* trailingText = nullptr);
	void SetTo(float value, const char* text = nullptr, const char* trailingText = nullptr);
	// Back to 0 with no texts, and new labels.
	void Reset(const char* label = nullptr, const char* trailingLabel = nullptr);

	void SetMaxValue(float max);
	float MaxValue() const;
	float CurrentValue() const;
	void SetText(const char* text);
	const char* Text() const;
	void SetTrailingText(const char* text);
	const char* TrailingText() const;
	const char* Label() const;
	const char* TrailingLabel() const;
	void SetBarColor(rgb_color color);
	rgb_color BarColor() const;

private:
	// The rectangle of the bar below the texts.
	BRect BarFrame() const;

	std::string fLabel;
	std::string fTrailingLabel;
	std::string fText;
	std::string fTrailingText;
	float fMax = 100;
	float fValue = 0;
	rgb_color fBarColor;
};

#endif
