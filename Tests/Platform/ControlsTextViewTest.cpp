// Editing in BTextView: keys, caret, limits, a filtering subclass, and the
// field in a window (focus, clicks, drawing).

#include "ControlsTesting.h"

#include "interface/TextViewData.h"

#include <TextView.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace controls_testing;

namespace {

::testing::Environment* const gDesktop = ::testing::AddGlobalTestEnvironment(new HeadlessDesktop);

const char kLeft[] = {(char)B_LEFT_ARROW, 0};
const char kRight[] = {(char)B_RIGHT_ARROW, 0};
const char kUp[] = {(char)B_UP_ARROW, 0};
const char kDown[] = {(char)B_DOWN_ARROW, 0};
const char kHome[] = {(char)B_HOME, 0};
const char kEnd[] = {(char)B_END, 0};
const char kBackspace[] = {(char)B_BACKSPACE, 0};
const char kDelete[] = {(char)B_DELETE, 0};
const char kEnter[] = {(char)B_ENTER, 0};

// A one-line field like the information bar's, outside any window.
struct Field : ::testing::Test {
	BTextView view{BRect(0, 0, 120, 14), "field", BRect(0, 1, 118, 15), B_FOLLOW_NONE, B_WILL_DRAW};

	void Keys(std::initializer_list<const char*> keys)
	{
		for (const char* key : keys)
			view.KeyDown(key, (int32)std::strlen(key));
	}

	int32 Caret()
	{
		int32 start, end;
		view.GetSelection(&start, &end);
		EXPECT_EQ(start, end);
		return end;
	}
};

TEST_F(Field, TypingBackspaceAndDeleteEditAtTheCaret)
{
	Keys({"a", "b", "c", "d"});
	EXPECT_STREQ(view.Text(), "abcd");
	Keys({kLeft, kLeft, kBackspace});
	EXPECT_STREQ(view.Text(), "acd");
	EXPECT_EQ(Caret(), 1);
	Keys({kDelete, "X"});
	EXPECT_STREQ(view.Text(), "aXd");
	Keys({kHome, kBackspace, kDelete});
	EXPECT_STREQ(view.Text(), "Xd") << "backspace at the start does nothing";
	Keys({kEnd, kDelete, "!"});
	EXPECT_STREQ(view.Text(), "Xd!") << "delete at the end does nothing";
	EXPECT_EQ(view.TextLength(), 3);
}

TEST_F(Field, ArrowsHomeAndEndMoveByWholeCharacters)
{
	view.SetText("a\xc3\xa9z");  // a, e acute (two bytes), z
	EXPECT_EQ(Caret(), 4);
	Keys({kLeft});
	EXPECT_EQ(Caret(), 3);
	Keys({kLeft});
	EXPECT_EQ(Caret(), 1) << "the two bytes of one character are skipped together";
	Keys({kRight});
	EXPECT_EQ(Caret(), 3);
	Keys({kHome});
	EXPECT_EQ(Caret(), 0);
	Keys({kLeft});
	EXPECT_EQ(Caret(), 0);
	Keys({kEnd, kRight});
	EXPECT_EQ(Caret(), 4);
	Keys({kLeft, kBackspace});
	EXPECT_STREQ(view.Text(), "az");
}

TEST_F(Field, TypingReplacesTheSelectionAndArrowsCollapseIt)
{
	view.SetText("12345");
	view.Select(1, 4);
	Keys({"x"});
	EXPECT_STREQ(view.Text(), "1x5");
	view.SelectAll();
	Keys({kBackspace});
	EXPECT_STREQ(view.Text(), "");
	view.SetText("abcdef");
	view.Select(4, 2);  // ends in either order
	int32 start, end;
	view.GetSelection(&start, &end);
	EXPECT_EQ(start, 2);
	EXPECT_EQ(end, 4);
	Keys({kLeft});
	EXPECT_EQ(Caret(), 2);
	view.Select(2, 4);
	Keys({kRight});
	EXPECT_EQ(Caret(), 4);
}

TEST_F(Field, InsertAndDeleteByOffset)
{
	view.SetText("held");
	view.Select(1, 1);
	view.Insert("e");
	EXPECT_STREQ(view.Text(), "heeld");
	EXPECT_EQ(Caret(), 2) << "the caret moves past what is inserted at it";
	view.Insert(view.TextLength(), " on", 3);
	EXPECT_STREQ(view.Text(), "heeld on");
	EXPECT_EQ(Caret(), 2) << "inserting after the caret leaves it";
	view.Insert(0, ">>", 1);
	EXPECT_STREQ(view.Text(), ">heeld on");
	EXPECT_EQ(Caret(), 3);
	view.Insert(100, "!", 1);
	EXPECT_STREQ(view.Text(), ">heeld on!") << "offsets past the end append";
	view.Delete(1, 3);
	EXPECT_STREQ(view.Text(), ">eld on!");
	EXPECT_EQ(Caret(), 1) << "a caret inside the deleted range goes to its start";
	view.Delete(6, 100);
	EXPECT_STREQ(view.Text(), ">eld o");
}

TEST_F(Field, MaxBytesCutsInsertionsToWholeCharacters)
{
	view.SetMaxBytes(16);
	Keys({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5", "6", "7"});
	EXPECT_STREQ(view.Text(), "1234567890123456");

	view.SetMaxBytes(4);
	EXPECT_STREQ(view.Text(), "1234") << "lowering the limit cuts the text";
	view.SetText("");
	view.Insert("a\xc3\xa9\xc3\xa9");  // 5 bytes: a, e acute, e acute
	EXPECT_STREQ(view.Text(), "a\xc3\xa9") << "the second character would be cut in half";
	view.SetText("abcdefgh");
	EXPECT_STREQ(view.Text(), "abcd");
	Keys({kBackspace, "\xc3\xa9"});
	EXPECT_STREQ(view.Text(), "abc") << "a two-byte character does not fit in one byte";
	EXPECT_EQ(view.MaxBytes(), 4);
}

TEST_F(Field, EnterBreaksLinesOnlyInATallView)
{
	view.SetText("ab");
	Keys({kEnter});
	EXPECT_STREQ(view.Text(), "ab") << "a one-line field passes Enter on";

	BTextView log(BRect(0, 0, 200, 100), "log", BRect(0, 0, 200, 100), B_FOLLOW_NONE, B_WILL_DRAW);
	log.SetText("ab");
	log.KeyDown(kEnter, 1);
	log.KeyDown("c", 1);
	EXPECT_STREQ(log.Text(), "ab\nc");
	// Up and down keep to the lines of the text.
	log.KeyDown(kUp, 1);
	int32 start, end;
	log.GetSelection(&start, &end);
	EXPECT_LE(end, 2);
	log.KeyDown(kDown, 1);
	log.KeyDown(kEnd, 1);
	log.GetSelection(&start, &end);
	EXPECT_EQ(end, 4);
	log.KeyDown(kHome, 1);
	log.GetSelection(&start, &end);
	EXPECT_EQ(end, 3) << "home goes to the start of the line, after the break";
}

TEST_F(Field, ReadOnlyViewMovesTheCaretButKeepsItsText)
{
	view.SetText("fixed");
	view.MakeEditable(false);
	Keys({"x", kBackspace, kLeft, kDelete});
	EXPECT_STREQ(view.Text(), "fixed");
	EXPECT_EQ(Caret(), 4);
	view.Insert("!");
	EXPECT_STREQ(view.Text(), "fixe!d") << "code may still insert";
}

// A field that accepts digits, minus, the point and backspace only, like the
// information bar's parameter fields.
class DigitsField : public BTextView {
public:
	DigitsField(BRect frame)
		: BTextView(frame, "digits", BRect(0, 1, frame.Width() - 2, 15), B_FOLLOW_NONE,
			B_WILL_DRAW | B_NAVIGABLE)
	{
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		if (numBytes != 1)
			return;
		char c = bytes[0];
		if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == B_BACKSPACE)
			BTextView::KeyDown(bytes, numBytes);
	}
};

TEST(TextViewSubclass, FilterDropsKeysBeforeTheBaseSeesThem)
{
	DigitsField field(BRect(0, 0, 80, 14));
	for (const char* key : {"1", "a", "2", " ", "e", "\xc3\xa9", "-", "."})
		field.KeyDown(key, (int32)std::strlen(key));
	EXPECT_STREQ(field.Text(), "12-.");
	field.KeyDown(kLeft, 1);
	field.KeyDown(kBackspace, 1);
	EXPECT_STREQ(field.Text(), "12-")
		<< "the arrow is filtered (the caret stays at the end), backspace is not";
}

TEST(TextViewFont, SetFontAndColorAppliesTheMask)
{
	BTextView view(BRect(0, 0, 80, 14), "f", BRect(0, 0, 80, 14), B_FOLLOW_NONE, B_WILL_DRAW);
	BFont before;
	view.GetFont(&before);
	BFont font;
	font.SetSize(31);
	font.SetFace(B_BOLD_FACE);
	view.SetFontAndColor(&font, B_FONT_SIZE);
	BFont after;
	uint32 same = 0;
	rgb_color colour;
	view.GetFontAndColor(&after, &same, &colour);
	EXPECT_EQ(after.Size(), 31);
	EXPECT_EQ(after.Face(), before.Face()) << "the face was not in the mask";
	rgb_color red = make_color(255, 0, 0);
	view.SetFontAndColor(nullptr, 0, &red);
	view.GetFontAndColor(&after, &same, &colour);
	EXPECT_EQ(colour, red);
	EXPECT_EQ(after.Size(), 31);
}

// In a window.

struct FieldInWindow : ::testing::Test {
	BWindow* window = new BWindow(BRect(100, 100, 300, 200), "fields", B_TITLED_WINDOW, 0);
	DigitsField* first = new DigitsField(BRect(10, 10, 110, 24));
	BTextView* second = new BTextView(BRect(10, 40, 110, 54), "second", BRect(0, 1, 98, 15),
		B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);

	void SetUp() override
	{
		window->AddChild(first);
		window->AddChild(second);
		window->Show();
		ASSERT_TRUE(headless::Sync(window));
	}

	void TearDown() override { Close(window); }

	std::string TextOf(BTextView* view)
	{
		window->Lock();
		std::string text = view->Text();
		window->Unlock();
		return text;
	}

	// "start,end" of the view's selection, once the window has caught up.
	std::string SelectionOf(BTextView* view)
	{
		EXPECT_TRUE(headless::Sync(window));
		window->Lock();
		int32 start, end;
		view->GetSelection(&start, &end);
		window->Unlock();
		return std::to_string(start) + "," + std::to_string(end);
	}

	void SetText(BTextView* view, const char* text)
	{
		window->Lock();
		view->SetText(text);
		window->Unlock();
	}

	// The point between the characters before and after the offset.
	BPoint AtOffset(BTextView* view, int32 offset)
	{
		window->Lock();
		BPoint where(view->PointAt(offset).x, 7);
		window->Unlock();
		return InWindow(view, where);
	}
};

TEST_F(FieldInWindow, ClickFocusesAndTypedKeysArrive)
{
	headless::Click(window, CentreInWindow(second));
	headless::Type(window, "hi 1a2");
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(TextOf(second), "hi 1a2");

	headless::Click(window, CentreInWindow(first));
	headless::Type(window, "1a2");
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(TextOf(first), "12");
	window->Lock();
	EXPECT_TRUE(first->IsFocus());
	EXPECT_FALSE(second->IsFocus());
	window->Unlock();
}

TEST_F(FieldInWindow, TabMovesTheFocusOnWithoutEnteringText)
{
	headless::Click(window, CentreInWindow(second));
	headless::KeyDown(window, (char)B_TAB);
	ASSERT_TRUE(headless::Sync(window));
	window->Lock();
	EXPECT_TRUE(first->IsFocus());
	EXPECT_STREQ(second->Text(), "");
	window->Unlock();
}

TEST_F(FieldInWindow, ClickPlacesTheCaretAtTheNearestBoundary)
{
	window->Lock();
	second->SetText("WWWW");
	float w = second->StringWidth("W");
	window->Unlock();
	struct Case {
		float fraction;  // of one character's width past the second character
		int32 caret;
	};
	for (Case c : {Case{0.3f, 2}, Case{0.7f, 3}, Case{-0.3f, 2}}) {
		BPoint where(2 * w + c.fraction * w, 7);
		headless::Click(window, InWindow(second, where));
		ASSERT_TRUE(headless::Sync(window));
		window->Lock();
		int32 start, end;
		second->GetSelection(&start, &end);
		window->Unlock();
		EXPECT_EQ(end, c.caret) << c.fraction;
	}
	headless::Click(window, InWindow(second, BPoint(95, 7)));
	headless::KeyDown(window, "!");
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(TextOf(second), "WWWW!") << "a click past the end puts the caret at the end";
}

TEST_F(FieldInWindow, ANarrowerFontScrollsTextThatFitsBackToItsStart)
{
	window->Lock();
	second->SetText("0.4000000000000");
	ASSERT_GT(second->StringWidth(second->Text()), second->TextRect().Width())
		<< "the text must not fit in the plain font";
	BFont font(*be_plain_font);
	font.SetSize(10);
	font.SetFace(B_CONDENSED_FACE);
	second->SetFontAndColor(&font, B_FONT_ALL);
	ASSERT_LT(second->StringWidth(second->Text()), second->TextRect().Width());
	window->Unlock();

	headless::Click(window, InWindow(second, BPoint(1, 7)));
	ASSERT_TRUE(headless::Sync(window));
	window->Lock();
	int32 start, end;
	second->GetSelection(&start, &end);
	window->Unlock();
	EXPECT_EQ(end, 0) << "the first character is at the field's left edge again";
}

// The filter of the digits field drops Home, End and the arrows from its
// KeyDown; the window gives them to the field first.
TEST_F(FieldInWindow, SelectionKeysReachAFieldThatFiltersKeys)
{
	SetText(first, "12345");
	headless::Click(window, CentreInWindow(first));
	headless::KeyDown(window, (char)B_HOME);
	headless::KeyDown(window, (char)B_RIGHT_ARROW, B_SHIFT_KEY);
	headless::KeyDown(window, (char)B_RIGHT_ARROW, B_SHIFT_KEY);
	EXPECT_EQ(SelectionOf(first), "0,2");
	headless::KeyDown(window, (char)B_LEFT_ARROW, B_SHIFT_KEY);
	EXPECT_EQ(SelectionOf(first), "0,1") << "Shift moves the caret's end, not the anchor";
	headless::Type(window, "9");
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(TextOf(first), "92345") << "typing replaces the selection";

	headless::KeyDown(window, (char)B_END);
	headless::KeyDown(window, (char)B_LEFT_ARROW, B_SHIFT_KEY);
	headless::KeyDown(window, (char)B_HOME, B_SHIFT_KEY);
	EXPECT_EQ(SelectionOf(first), "0,5") << "from the end back to the start";
	headless::KeyDown(window, (char)B_END, B_SHIFT_KEY);
	EXPECT_EQ(SelectionOf(first), "5,5");
	headless::KeyDown(window, "a", B_COMMAND_KEY);
	EXPECT_EQ(SelectionOf(first), "0,5");
	headless::KeyDown(window, (char)B_BACKSPACE);
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(TextOf(first), "");
}

TEST_F(FieldInWindow, CutCopyAndPasteUseTheClipboardThroughTheFilter)
{
	SetText(second, "hello 42");
	headless::Click(window, CentreInWindow(second));
	headless::KeyDown(window, "a", B_COMMAND_KEY);
	headless::KeyDown(window, "c", B_COMMAND_KEY);
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(headless::ClipboardText(), std::optional<std::string>("hello 42"));

	// Pasted characters are typed: the filter keeps digits, point and minus,
	// and only the first line is taken.
	headless::SetClipboardText("x1.5y-2\n77");
	headless::Click(window, CentreInWindow(first));
	headless::KeyDown(window, "v", B_COMMAND_KEY);
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(TextOf(first), "1.5-2");

	headless::KeyDown(window, (char)B_LEFT_ARROW, B_SHIFT_KEY);
	headless::KeyDown(window, (char)B_LEFT_ARROW, B_SHIFT_KEY);
	headless::KeyDown(window, "x", B_COMMAND_KEY);
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(TextOf(first), "1.5");
	EXPECT_EQ(headless::ClipboardText(), std::optional<std::string>("-2"));

	// A shortcut of the window's own on the key keeps it.
	window->Lock();
	window->AddShortcut('V', 0, new BMessage('none'));
	window->Unlock();
	headless::KeyDown(window, "v", B_COMMAND_KEY);
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(TextOf(first), "1.5");
}

TEST_F(FieldInWindow, DragsAndMultipleClicksSelect)
{
	SetText(second, "0.30000000 +");
	headless::MouseDown(window, AtOffset(second, 1));
	headless::MouseMoved(window, AtOffset(second, 3));
	headless::MouseMoved(window, AtOffset(second, 5));
	headless::MouseUp(window, AtOffset(second, 5));
	EXPECT_EQ(SelectionOf(second), "1,5");
	headless::MouseMoved(window, AtOffset(second, 8));
	EXPECT_EQ(SelectionOf(second), "1,5") << "moves after the release select nothing";
	headless::Click(window, AtOffset(second, 9), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
	EXPECT_EQ(SelectionOf(second), "1,9") << "Shift extends from the anchor";

	headless::MultiClick(window, AtOffset(second, 4), 2);
	EXPECT_EQ(SelectionOf(second), "0,10") << "a double click takes the number";
	headless::MultiClick(window, AtOffset(second, 11), 2);
	EXPECT_EQ(SelectionOf(second), "11,12");
	headless::MultiClick(window, AtOffset(second, 4), 3);
	EXPECT_EQ(SelectionOf(second), "0,12") << "a triple click takes the line";
}

// A digits field that applies on Enter as the information bar's fields do:
// a limit from 10 to 10000 is taken and rewritten, anything else is put back.
class LimitField : public DigitsField {
public:
	LimitField(BRect frame) : DigitsField(frame) {}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		if (numBytes != 1 || bytes[0] != B_ENTER)
			return DigitsField::KeyDown(bytes, numBytes);
		long n = std::strtol(Text(), nullptr, 10);
		if (n >= 10 && n <= 10000)
			limit = n;
		SetText(std::to_string(limit).c_str());
	}

	long limit = 133;
};

// The field flashes when the program puts back the text it had before an
// edit, in answer to a key, and only then.
TEST(TextViewRefusal, AFieldFlashesWhenAKeyPutsItsEditBack)
{
	BWindow* window = new BWindow(BRect(100, 100, 300, 200), "limit", B_TITLED_WINDOW, 0);
	LimitField* field = new LimitField(BRect(10, 10, 110, 24));
	window->AddChild(field);
	window->Show();
	struct Case {
		const char* typed;
		bool flashes;
	};
	const Case cases[] = {{"9", true}, {"", true}, {"-", true}, {"12", false},
		{"133.0", false}, {"0133", false}};
	for (const Case& c : cases) {
		Locked(window, [&] {
			field->limit = 133;
			field->SetText("133");
			field->MakeFocus(true);
			field->SelectAll();
		});
		int32 before = Locked(window, [&] { return field->TextInternal()->flashes; });
		headless::KeyDown(window, (char)B_BACKSPACE);
		headless::Type(window, c.typed);
		headless::KeyDown(window, (char)B_ENTER);
		ASSERT_TRUE(headless::Sync(window));
		Locked(window, [&] {
			BTextView::TextData& d = *field->TextInternal();
			EXPECT_EQ(d.flashes - before, c.flashes ? 1 : 0) << "typed " << c.typed;
			// Holding the lock keeps a flash that is still on from ending.
			if (d.flashing) {
				window->UpdateIfNeeded();
				rgb_color inside = headless::Capture(window).At(60, 17);
				EXPECT_GT(inside.red, inside.blue + 40) << "the field shows the refusal";
			}
		});
		EXPECT_TRUE(WaitUntil([&] {
			return Locked(window, [&] { return !field->TextInternal()->flashing; });
		})) << "the flash ends by itself";
	}
	// The program setting the text back of its own accord shows nothing.
	Locked(window, [&] {
		field->Insert("7");
		int32 before = field->TextInternal()->flashes;
		field->SetText("133");
		EXPECT_EQ(field->TextInternal()->flashes, before);
	});
	Close(window);
}

TEST_F(FieldInWindow, DrawsAWhiteFieldWithAFocusFrame)
{
	headless::Click(window, CentreInWindow(second));
	ASSERT_TRUE(headless::Sync(window));
	headless::Image image = headless::Capture(window);
	ASSERT_FALSE(image.IsEmpty());
	auto white = [](rgb_color c) { return c.red >= 245 && c.green >= 245 && c.blue >= 245; };
	EXPECT_TRUE(white(image.At(60, 17))) << "unfocused field";
	EXPECT_TRUE(white(image.At(60, 47))) << "inside the focused field";
	rgb_color frame = image.At(60, 40);
	EXPECT_GT(frame.blue, frame.red + 60) << "the focused field's top edge is blue";
	rgb_color unfocusedEdge = image.At(60, 10);
	EXPECT_FALSE(unfocusedEdge.blue > unfocusedEdge.red + 60);
}

} // namespace
