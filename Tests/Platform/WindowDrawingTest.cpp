// Framebuffer geometry, drawing calls, invalidation, resizing and closing
// of headless windows.

#include "InterfaceFixture.h"

#include <Bitmap.h>
#include <Clipboard.h>
#include <Screen.h>

#include <atomic>
#include <cstring>

namespace {

// Every channel has to be low, so pure blue (0, 0, 255) does not count as dark.
bool IsDark(rgb_color c)
{
	return c.red < 128 && c.green < 128 && c.blue < 128;
}

// Draws the bitmap unscaled from the view's own top left corner. The bitmap is borrowed and not
// deleted here.
class BitmapView : public BView {
public:
	BitmapView(BRect frame, BBitmap* bitmap)
		: BView(frame, "bitmap", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fBitmap(bitmap)
	{
	}
	void Draw(BRect) override { DrawBitmap(fBitmap, BPoint(0, 0)); }

private:
	BBitmap* fBitmap;
};

TEST_F(InterfaceTest, FrameCornersArePixelCentres)
{
	BBitmap bitmap(BRect(0, 0, 313, 320), B_RGB32);
	// BRect edges are inclusive, so 0 to 313 is 314 pixels, and 314 * 4 = 1256 bytes leaves no
	// padding. The fill below relies on that, as it walks all rows as one run.
	ASSERT_EQ(bitmap.BytesPerRow(), 1256);
	auto* bits = static_cast<uint32*>(bitmap.Bits());
	for (int32 i = 0; i < 314 * 321; i++)
		bits[i] = 0x00ff0000;
	// The view spans 87 to 400 and 20 to 340, again 314 x 321 pixels, and ends exactly at the
	// window's last column and row: 550 - 150 = 400, which makes 401 pixels across.
	Open(BRect(150, 160, 550, 500), {new BitmapView(BRect(87, 20, 400, 340), &bitmap)});

	headless::Image image = headless::Capture(fWindow);
	ASSERT_EQ(image.width, 401);
	ASSERT_EQ(image.height, 341);
	rgb_color red = make_color(255, 0, 0);
	rgb_color grey = ui_color(B_PANEL_BACKGROUND_COLOR);
	// Opposite corners are red and the pixels just outside are plain background, so a shift by one
	// pixel or a blended edge would fail.
	EXPECT_EQ(image.At(87, 20), red);
	EXPECT_EQ(image.At(400, 340), red);
	EXPECT_EQ(image.At(86, 20), grey);
	EXPECT_EQ(image.At(87, 19), grey);
	// The count covers what the corner samples miss, such as gaps or red elsewhere. The mask drops
	// the top byte, which holds no colour.
	int32 redPixels = 0;
	for (uint32 pixel : image.pixels)
		redPixels += (pixel & 0xffffff) == 0xff0000;
	EXPECT_EQ(redPixels, 314 * 321);
}

class ShapesView : public BView {
public:
	ShapesView(BRect frame) : BView(frame, "shapes", B_FOLLOW_NONE, B_WILL_DRAW) {}
	void Draw(BRect) override
	{
		SetHighColor(0, 0, 0);
		StrokeLine(BPoint(2, 5), BPoint(8, 5));
		// The colour passed here applies to this call only. The outline drawn next is checked with
		// IsDark(), which would fail if blue had stayed the current colour.
		FillRect(BRect(10, 10, 12, 11), make_color(0, 0, 255));
		StrokeRect(BRect(20, 20, 24, 23));
		MovePenTo(40, 40);
		DrawString("Wx");
		penAfter = PenLocation();
		// Drawing outside the view's frame is clipped away.
		FillRect(BRect(-50, -50, -1, -1));
	}
	// Written by Draw() on the window's thread, so the test reads it with the window locked.
	BPoint penAfter;
};

TEST_F(InterfaceTest, DrawingCallsHitTheDocumentedPixels)
{
	auto* view = new ShapesView(BRect(10, 10, 109, 109));
	Open(BRect(0, 0, 199, 199), {view});
	headless::Image image = headless::Capture(fWindow);
	auto at = [&](int x, int y) { return image.At(10 + x, 10 + y); };  // view coordinates

	// A 1-pixel horizontal line lies on its row, end pixels included.
	for (int x = 2; x <= 8; x++)
		EXPECT_TRUE(IsDark(at(x, 5))) << x;
	EXPECT_FALSE(IsDark(at(1, 5)));
	EXPECT_FALSE(IsDark(at(9, 5)));
	EXPECT_FALSE(IsDark(at(5, 4)));
	EXPECT_FALSE(IsDark(at(5, 6)));

	EXPECT_EQ(at(10, 10), make_color(0, 0, 255));
	EXPECT_EQ(at(12, 11), make_color(0, 0, 255));
	// Both edges belong to the rectangle: x from 10 to 12 and y from 10 to 11 make 3 x 2 pixels,
	// and 13 and 12 are the first ones outside.
	EXPECT_NE(at(13, 11), make_color(0, 0, 255));
	EXPECT_NE(at(12, 12), make_color(0, 0, 255));

	EXPECT_TRUE(IsDark(at(20, 20)));
	EXPECT_TRUE(IsDark(at(24, 23)));
	// Lies inside the outline from (20, 20) to (24, 23), so it shows that the rectangle was
	// stroked and not filled.
	EXPECT_FALSE(IsDark(at(22, 21)));

	// Text: dark pixels just above the baseline, right of the pen.
	int dark = 0;
	// Counts dark pixels in a region instead of comparing single ones, because glyph shapes depend
	// on the font.
	for (int y = 30; y <= 40; y++)
		for (int x = 40; x <= 60; x++)
			dark += IsDark(at(x, y));
	EXPECT_GT(dark, 10);
	// Window pixel (5, 5) is (-5, -5) in the view, within the rectangle filled outside its frame.
	// A dark pixel here would mean that clipping failed.
	EXPECT_FALSE(IsDark(image.At(5, 5)));
	ASSERT_TRUE(fWindow->Lock());
	// DrawString() moves the pen from x = 40 by the width of the text.
	EXPECT_FLOAT_EQ(view->penAfter.x, 40 + view->StringWidth("Wx"));
	EXPECT_GT(view->StringWidth("Wx"), 10);
	fWindow->Unlock();
}

TEST_F(InterfaceTest, FontFacesAndSizesChangeMeasurements)
{
	BFont plain(*be_plain_font);
	BFont bold(*be_bold_font);
	BFont condensed(plain);
	condensed.SetFace(B_CONDENSED_FACE);
	BFont large(plain);
	large.SetSize(24);
	const char* text = "Mandelbrot 0.123";
	EXPECT_GT(bold.StringWidth(text), plain.StringWidth(text));
	EXPECT_LT(condensed.StringWidth(text), plain.StringWidth(text));
	// Twice the width is expected because 24 is double the plain font's size of 12; the tolerance
	// allows for rounding.
	EXPECT_NEAR(large.StringWidth(text), 2 * plain.StringWidth(text), 0.5);
	// The second argument limits the measuring to the first four bytes, "Mand".
	EXPECT_FLOAT_EQ(plain.StringWidth(text, 4), plain.StringWidth("Mand"));
	font_height height;
	plain.GetHeight(&height);
	EXPECT_GT(height.ascent, 8);
	EXPECT_GT(height.descent, 1);

	BView view(BRect(0, 0, 9, 9), "v", B_FOLLOW_NONE, 0);
	view.SetFontSize(10);
	// The mask selects what is taken from the font. Size is not in it, so the view keeps the 10
	// set before, while the face becomes condensed.
	view.SetFont(&condensed, B_FONT_FACE | B_FONT_SPACING);
	BFont got;
	view.GetFont(&got);
	EXPECT_EQ(got.Size(), 10);
	EXPECT_EQ(got.Face(), B_CONDENSED_FACE);
	// Drawing on a view that is in no window does nothing.
	view.DrawString("x");
	view.FillRect(view.Bounds());
}

class CountingView : public BView {
public:
	CountingView(BRect frame) : BView(frame, "count", B_FOLLOW_NONE, B_WILL_DRAW) {}
	void Draw(BRect) override { draws++; }
	// Incremented on the window's thread and read from the test's thread without the lock, hence
	// atomic.
	std::atomic<int> draws{0};
};

TEST_F(InterfaceTest, InvalidateLeadsToOneLaterDraw)
{
	auto* view = new CountingView(BRect(0, 0, 49, 49));
	view->Invalidate();  // not in a window: harmless
	Open(BRect(0, 0, 99, 99), {view});
	int first = view->draws;
	// Opening draws the view once; the earlier Invalidate() must not add a second draw.
	EXPECT_EQ(first, 1);
	// Drawing needs the window's lock, so while the test holds it both invalidations stay pending
	// and can merge into a single draw.
	ASSERT_TRUE(fWindow->Lock());
	view->Invalidate();
	view->Invalidate(BRect(0, 0, 5, 5));
	EXPECT_EQ(view->draws, first);  // later, on the window's thread
	fWindow->Unlock();
	// Without this wait the count could be read before the window's thread has drawn.
	ASSERT_TRUE(headless::Sync(fWindow));
	EXPECT_EQ(view->draws, first + 1);
}

TEST_F(InterfaceTest, UserResizeLaysOutViewsByResizingMode)
{
	// The expected frame follows from the edges a mode ties to the window. Following right and
	// bottom moves the whole view, 10 + 50 = 60 and 10 + 30 = 40. Following left and right moves
	// only the right edge, 59 + 50 = 109.
	struct Case {
		uint32 mode;
		BRect after;
	};
	// Window 200 x 100 (frame width 199, height 99) grows by 50 x 30.
	const Case cases[] = {
		{B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 10, 59, 39)},
		{B_FOLLOW_NONE, BRect(10, 10, 59, 39)},
		{B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(60, 40, 109, 69)},
		{B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(10, 10, 109, 39)},
		{B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, BRect(10, 10, 59, 69)},
		{B_FOLLOW_ALL_SIDES, BRect(10, 10, 109, 69)},
	};
	std::vector<BView*> views;
	for (const Case& c : cases)
		views.push_back(new RecordingView(BRect(10, 10, 59, 39), "v", c.mode, B_FRAME_EVENTS));
	auto* nested = new RecordingView(BRect(0, 0, 9, 9), "nested", B_FOLLOW_ALL_SIDES,
		B_FRAME_EVENTS);
	// The last case follows all sides, so this child sees its parent grow by 50 x 30 and grows
	// with it, from (9, 9) to (59, 39). Reordering the cases would break this and the checks on
	// views.back().
	views.back()->AddChild(nested);
	Open(BRect(300, 200, 499, 299), views);

	// Width and height are given as in a BRect, one less than the pixel count, so the captured
	// image is 250 x 130.
	headless::UserResize(fWindow, 249, 129);
	Locked([&] {
		EXPECT_EQ(fWindow->Frame(), BRect(300, 200, 549, 329));
		EXPECT_EQ(fWindow->Bounds(), BRect(0, 0, 249, 129));
		for (size_t i = 0; i < views.size(); i++)
			EXPECT_EQ(views[i]->Frame(), cases[i].after) << "case " << i;
		auto* stretched = static_cast<RecordingView*>(views.back());
		// One event is expected, not one per edge, with the new size 109 - 10 = 99 by 69 - 10 =
		// 59.
		EXPECT_EQ(stretched->events, std::vector<std::string>{"resized 99x59"});
		// The first view kept its size, so it must not be told of a resize.
		EXPECT_EQ(static_cast<RecordingView*>(views[0])->events.size(), 0u);
		EXPECT_EQ(nested->Frame(), BRect(0, 0, 59, 39));
	});
	EXPECT_EQ(headless::Capture(fWindow).width, 250);
	EXPECT_EQ(headless::Capture(fWindow).height, 130);

	// A move keeps the size: 10 + 249 = 259 and 20 + 129 = 149.
	headless::UserMove(fWindow, 10, 20);
	Locked([&] { EXPECT_EQ(fWindow->Frame(), BRect(10, 20, 259, 149)); });
}

// Answers a close request with a fixed reply. The counter belongs to the test, so it can still be
// read after an agreeing window has been deleted.
class AskingWindow : public BWindow {
public:
	AskingWindow(std::atomic<int>* asked, bool agree)
		: BWindow(BRect(0, 0, 99, 99), "asking", B_TITLED_WINDOW, 0), fAsked(asked), fAgree(agree)
	{
	}
	bool QuitRequested() override
	{
		++*fAsked;
		return fAgree;
	}

private:
	std::atomic<int>* fAsked;
	bool fAgree;
};

TEST_F(InterfaceTest, CloseBoxAsksQuitRequested)
{
	std::atomic<int> asked{0};
	auto* refusing = new AskingWindow(&asked, false);
	refusing->Show();
	int32 refusingId = headless::WindowId(refusing);
	headless::CloseBox(refusing);
	// The request is handled on the window's thread, so the count is meaningful only after this
	// wait.
	ASSERT_TRUE(headless::Sync(refusing));
	EXPECT_EQ(asked, 1);
	EXPECT_TRUE(headless::IsOpen(refusingId));
	fWindow = refusing;

	auto* agreeing = new AskingWindow(&asked, true);
	agreeing->AddChild(new BView(BRect(0, 0, 9, 9), "child", B_FOLLOW_NONE, 0));
	agreeing->Show();
	// The id has to be taken before the close, since an agreeing window is deleted and its pointer
	// must not be used afterwards.
	int32 id = headless::WindowId(agreeing);
	headless::CloseBox(agreeing);
	EXPECT_TRUE(headless::WaitClosed(id));
	// Both windows share the counter: one request refused and one granted.
	EXPECT_EQ(asked, 2);
}

TEST_F(InterfaceTest, WindowsStartHiddenAndKeepTheirTitle)
{
	auto* window = new BWindow(BRect(10, 10, 109, 109), "first", B_TITLED_WINDOW, 0);
	int32 id = headless::WindowId(window);
	EXPECT_FALSE(headless::IsShown(id));
	EXPECT_TRUE(window->IsHidden());
	window->Show();
	fWindow = window;
	EXPECT_TRUE(headless::IsShown(id));
	ASSERT_TRUE(window->Lock());
	window->SetTitle("second");
	window->Unlock();
	EXPECT_EQ(headless::Title(id), "second");
	EXPECT_EQ(BScreen().Frame(), BRect(0, 0, 1919, 1079));
}

TEST_F(InterfaceTest, FindViewSearchesTheWholeTree)
{
	auto* outer = new BView(BRect(0, 0, 49, 49), "outer", B_FOLLOW_NONE, 0);
	auto* inner = new BView(BRect(0, 0, 9, 9), "inner", B_FOLLOW_NONE, 0);
	outer->AddChild(inner);
	Open(BRect(0, 0, 99, 99), {outer, new BView(BRect(50, 50, 59, 59), "other", 0, 0)});
	Locked([&] {
		EXPECT_EQ(fWindow->FindView("inner"), inner);
		EXPECT_EQ(fWindow->FindView("outer"), outer);
		EXPECT_EQ(fWindow->FindView("missing"), nullptr);
		// The point lies in outer and in inner; the deepest view wins.
		EXPECT_EQ(fWindow->FindView(BPoint(5, 5)), inner);
		// The point is inside the window but in no child: outer ends at x = 49, and other covers x
		// from 50 to 59 and y from 50.
		EXPECT_EQ(fWindow->FindView(BPoint(60, 5)), nullptr);
	});
}

// The clipboard: committed text reaches the desktop, desktop text comes in
// on Lock, and contents that are not text give no entry.
std::optional<std::string> LockedClipboardText()
{
	be_clipboard->Lock();
	const void* data = nullptr;
	ssize_t length = 0;
	// Stays empty when there is no text entry, which keeps that case apart from an entry of length
	// zero. The bytes are copied because the clipboard's data may be used only while it is locked.
	std::optional<std::string> text;
	if (be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &data, &length) == B_OK)
		text = std::string(static_cast<const char*>(data), (size_t)length);
	be_clipboard->Unlock();
	return text;
}

TEST_F(InterfaceTest, ClipboardTextRoundTrips)
{
	const char text[] = "&Mandelbrot\n";
	ASSERT_TRUE(be_clipboard->Lock());
	// Without clearing, the new text could become a second value under the same name, and
	// FindData() returns the first.
	be_clipboard->Clear();
	be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, text, (ssize_t)std::strlen(text));
	EXPECT_EQ(be_clipboard->Commit(), B_OK);
	be_clipboard->Unlock();
	EXPECT_EQ(LockedClipboardText(), std::string(text));

	Open(BRect(0, 0, 9, 9));  // with a display running the desktop sees it too
	ASSERT_TRUE(be_clipboard->Lock());
	be_clipboard->Clear();
	be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, text, (ssize_t)std::strlen(text));
	be_clipboard->Commit();
	be_clipboard->Unlock();
	EXPECT_EQ(headless::ClipboardText(), std::string(text));

	// The text is set from outside without a Commit(), so the next Lock() has to fetch it.
	headless::SetClipboardText("from another program");
	EXPECT_EQ(LockedClipboardText(), std::string("from another program"));
	headless::SetClipboardNonText();
	EXPECT_EQ(LockedClipboardText(), std::nullopt);

	// The desktop still holds contents that are not text, so once Revert() drops the uncommitted
	// string nothing remains.
	ASSERT_TRUE(be_clipboard->Lock());
	be_clipboard->Data()->AddString("other", "x");
	EXPECT_EQ(be_clipboard->Revert(), B_OK);
	EXPECT_TRUE(be_clipboard->Data()->IsEmpty());
	be_clipboard->Unlock();
	// Outside Lock() and Unlock() there is no message to work on, so callers must lock before they
	// use Data().
	EXPECT_EQ(be_clipboard->Data(), nullptr);
}

} // namespace
