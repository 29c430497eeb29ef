#ifndef _STRING_VIEW_H
#define _STRING_VIEW_H

#include <View.h>
#include <string>

// A line of read-only text drawn in the view's font, its baseline placed so
// that the text sits vertically centred in the frame.
class BStringView : public BView {
public:
	BStringView(BRect frame, const char* name, const char* text,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	virtual ~BStringView();

	void SetText(const char* text);
	const char* Text() const;
	void SetAlignment(alignment flag);
	alignment Alignment() const;

	virtual void Draw(BRect updateRect) override;
	virtual void AttachedToWindow() override;

private:
	std::string fText;
	alignment fAlign = B_ALIGN_LEFT;
};

#endif
