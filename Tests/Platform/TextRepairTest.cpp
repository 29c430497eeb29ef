// Text that is not valid UTF-8 is drawn and measured with replacement
// characters, and drawing or measuring that fails leaves later text whole.

#include "InterfaceFixture.h"

#include "../../Platform/src/interface/Utf8.h"

#include <cmath>

namespace {

const std::string kReplacement = "\xef\xbf\xbd";

TEST(TextRepair, EachCharacterThatIsNotWellFormedBecomesOneReplacement)
{
	const std::string r = kReplacement;
	struct Case {
		const char* what;
		std::string text;
		std::string repaired;
	} cases[] = {
		{"ASCII", "Open a.fr", "Open a.fr"},
		{"two, three and four bytes", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
			"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
		{"the replacement itself", r, r},
		{"Latin-1 byte", "caf\xe9.fr", "caf" + r + ".fr"},
		{"lead byte cut off at the end", "ab\xe2\x82", "ab" + r},
		{"stray continuation bytes at the start", "\x80\x80x", r + "x"},
		{"overlong forms", "\xc0\xaf|\xe0\x80\xaf|\xf0\x80\x80\xaf", r + "|" + r + "|" + r},
		{"surrogate", "\xed\xa0\x80", r},
		{"above U+10FFFF", "\xf4\x90\x80\x80|\xf8\x88\x80\x80\x80", r + "|" + r},
		{"noncharacters", "\xef\xbf\xbe|\xef\xbf\xbf|\xef\xb7\x90|\xf3\xbf\xbf\xbe",
			r + "|" + r + "|" + r + "|" + r},
		{"characters next to the noncharacters", "\xef\xb7\x8f\xef\xb7\xb0\xf4\x8f\xbf\xbd",
			"\xef\xb7\x8f\xef\xb7\xb0\xf4\x8f\xbf\xbd"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(utf8::Repaired(c.text), c.repaired) << c.what;
}

// Draws its text, and measures it, with a font of its own.
class LabelView : public BView {
public:
	LabelView(BRect frame, const char* text, float size)
		: BView(frame, "text", B_FOLLOW_NONE, B_WILL_DRAW), fText(text), fSize(size)
	{
	}
	void Draw(BRect) override
	{
		BFont font;
		font.SetSize(fSize);
		SetFont(&font);
		SetHighColor(0, 0, 0);
		DrawString(fText.c_str(), BPoint(4, 20));
		width = StringWidth(fText.c_str());
	}

	float width = -1;

private:
	std::string fText;
	float fSize;
};

} // namespace

TEST_F(InterfaceTest, TextThatIsNotUtf8IsMeasuredAndDrawnWithReplacements)
{
	BFont font;
	float open = font.StringWidth("Open");
	EXPECT_FLOAT_EQ(font.StringWidth("caf\xe9"), font.StringWidth(("caf" + kReplacement).c_str()));
	EXPECT_FLOAT_EQ(font.StringWidth("Open"), open);

	auto* latin1 = new LabelView(BRect(0, 0, 99, 29), "caf\xe9", 12);
	auto* after = new LabelView(BRect(0, 30, 99, 59), "Wx", 12);
	Open(BRect(100, 100, 199, 159), {latin1, after});
	headless::Image image = headless::Capture(fWindow);
	EXPECT_GT(DarkPixels(image, BRect(0, 0, 99, 29)), 10);
	EXPECT_GT(DarkPixels(image, BRect(0, 30, 99, 59)), 10);
	Locked([&] {
		EXPECT_FLOAT_EQ(latin1->width, font.StringWidth(("caf" + kReplacement).c_str()));
		EXPECT_FLOAT_EQ(after->width, font.StringWidth("Wx"));
	});
}

// A font that cairo cannot scale (infinitely large) makes the drawing and
// the measuring fail; the views drawn after it, and the text measured after
// it on the same thread, are not affected.
TEST_F(InterfaceTest, AFailedDrawingOrMeasuringLeavesTheNextWhole)
{
	BFont huge;
	huge.SetSize(INFINITY);
	BFont font;
	float wx = font.StringWidth("Wx");
	huge.StringWidth("Wx");
	EXPECT_FLOAT_EQ(font.StringWidth("Wx"), wx);

	auto* failing = new LabelView(BRect(0, 0, 99, 29), "Wx", INFINITY);
	auto* after = new LabelView(BRect(0, 30, 99, 59), "Wx", 12);
	Open(BRect(100, 100, 199, 159), {failing, after});
	headless::Image image = headless::Capture(fWindow);
	EXPECT_GT(DarkPixels(image, BRect(0, 30, 99, 59)), 10);
	Locked([&] { EXPECT_FLOAT_EQ(after->width, wx); });
}
