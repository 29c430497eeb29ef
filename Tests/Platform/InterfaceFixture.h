// Shared pieces of the interface tests: the headless display, a window that
// is always quit at the end, and views that record what reaches them.
#ifndef WEXLA_TESTS_INTERFACE_FIXTURE_H
#define WEXLA_TESTS_INTERFACE_FIXTURE_H

#include <HeadlessDisplay.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A view that records the hooks it receives, as text.
class RecordingView : public BView {
public:
	RecordingView(BRect frame, const char* name, uint32 mode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW)
		: BView(frame, name, mode, flags)
	{
	}

	void MouseDown(BPoint where) override { Record("down", where); }
	void MouseUp(BPoint where) override { Record("up", where); }
	void MouseMoved(BPoint where, uint32 transit, const BMessage*) override
	{
		if (transit == B_INSIDE_VIEW || transit == B_OUTSIDE_VIEW)
			Record(transit == B_INSIDE_VIEW ? "moved" : "moved-outside", where);
	}
	void KeyDown(const char* bytes, int32 numBytes) override
	{
		events.push_back("key " + std::string(bytes, numBytes));
		BView::KeyDown(bytes, numBytes);
	}
	void FrameResized(float width, float height) override
	{
		events.push_back("resized " + std::to_string((int)width) + "x"
			+ std::to_string((int)height));
	}
	void Draw(BRect) override { draws++; }

	std::vector<std::string> events;
	int draws = 0;

private:
	void Record(const char* what, BPoint where)
	{
		events.push_back(std::string(what) + " " + std::to_string((int)where.x) + ","
			+ std::to_string((int)where.y));
	}
};

// The pixels of the capture inside the area (window coordinates) that are
// dark, as drawn text is.
inline int32 DarkPixels(const headless::Image& image, BRect area)
{
	int32 dark = 0;
	for (int32 y = (int32)area.top; y <= (int32)area.bottom; y++) {
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++) {
			rgb_color c = image.At(x, y);
			dark += c.red < 128 && c.green < 128 && c.blue < 128;
		}
	}
	return dark;
}

class InterfaceTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(headless::Use()); }

	void TearDown() override
	{
		if (fWindow != nullptr && fWindow->Lock())
			fWindow->Quit();
		fWindow = nullptr;
	}

	// A shown window with the views added before it was shown.
	BWindow* Open(BRect frame, std::vector<BView*> views = {})
	{
		fWindow = new BWindow(frame, "test", B_TITLED_WINDOW, 0);
		for (BView* view : views)
			fWindow->AddChild(view);
		fWindow->Show();
		EXPECT_TRUE(headless::Sync(fWindow));
		return fWindow;
	}

	// Waits for the window and then runs the check with the window locked.
	template <typename F>
	void Locked(F check)
	{
		ASSERT_TRUE(headless::Sync(fWindow));
		ASSERT_TRUE(fWindow->Lock());
		check();
		fWindow->Unlock();
	}

	BWindow* fWindow = nullptr;
};

#endif
