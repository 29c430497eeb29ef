// Helpers for the tests of fractal windows on the application desktop:
// opening fractal windows as the program's creators do, reading their state
// under the window's lock, and an independent render to compare their
// images with.
#ifndef TESTS_SUPPORT_WINDOW_TESTING_H
#define TESTS_SUPPORT_WINDOW_TESTING_H

#include <Bitmap.h>
#include <Desktop.h>
#include <Entry.h>
#include <Fractal.h>
#include <FractalLimits.h>
#include <FractalRender.h>
#include <FractalWindow.h>
#include <HeadlessDisplay.h>
#include <Locked.h>
#include <OS.h>
#include <RenderFixture.h>
#include <Waiting.h>
#include <WexlaApplication.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace window_testing {

// The window frame every new fractal window gets.
constexpr BRect kNewFrame(150, 160, 550, 500);

// Waits until the window's view has no render in progress, so that its
// bitmap is the picture of its record. A window that was never shown has no
// looper to hear its render: the render is waited for on this thread.
inline bool WaitForPicture(FractalWindow* window, bigtime_t timeout = 60000000)
{
	FractalView* view = window->itsFractalView;
	if (!headless::IsShown(headless::WindowId(window))) {
		view->FinishRender();
		return true;
	}
	return WaitUntil([&] { return Locked(window, [&] { return !view->IsRendering(); }); },
		timeout);
}

// The window has handled everything sent to it so far, finished the render
// that started, and drawn its picture: the render's end only asks for the
// drawing, which a capture straight after it could miss.
inline bool Settled(FractalWindow* window, bigtime_t timeout = 60000000)
{
	return headless::Sync(window, timeout) && WaitForPicture(window, timeout)
		&& headless::Sync(window, timeout);
}

// Sends the window a command, and waits until it has been handled and the
// render it started has finished.
inline void PostCommand(FractalWindow* window, uint32 what)
{
	window->PostMessage(what);
	EXPECT_TRUE(Settled(window));
}

// Types a new iteration limit into the bar's field as a person would: a
// click at the end of the field, its old limit erased, the new one, Enter.
inline void TypeIterationLimit(FractalWindow* window, const char* limit)
{
	headless::Click(window, BPoint(80, 223));
	for (int k = 0; k < 4; k++)
		headless::KeyDown(window, (char)B_BACKSPACE);
	headless::Type(window, limit);
	headless::KeyDown(window, (char)B_ENTER);
}

// A fractal window as the new-fractal dialog makes it: the fractal, the
// window, the pixel width field filled; shown unless asked otherwise, with
// its first picture complete.
inline FractalWindow* OpenFractalWindow(long form, const char* title, bool show = true,
	BRect frame = kNewFrame)
{
	std::string name = title;
	Fractal* fractal = new Fractal(form, &name[0]);
	FractalWindow* window = new FractalWindow(frame, fractal, &name[0]);
	fractal->itsView->Refresh(FractalView::kRefreshPixelWidth);
	if (show) {
		window->Show();
		headless::Sync(window);
	}
	EXPECT_TRUE(WaitForPicture(window));
	return window;
}

// Closes a fractal window with its Close command, which releases the
// fractal, and waits until it has gone. A window that was never shown
// handles the command on the test thread.
inline void CloseFractalWindow(FractalWindow* window)
{
	int32 id = headless::WindowId(window);
	if (!headless::IsShown(id)) {
		BMessage close(kMsgClose);
		window->Lock();
		window->MessageReceived(&close);
		return;
	}
	window->PostMessage(kMsgClose);
	headless::WaitClosed(id);
}

inline std::string Text(BView* view)
{
	if (BStringView* string = dynamic_cast<BStringView*>(view))
		return string->Text();
	if (BTextView* text = dynamic_cast<BTextView*>(view))
		return text->Text();
	return "(no such field)";
}

// The view's bitmap compared with an independent render of the fractal's
// region: the reference kernel, row by row on this thread.
inline ::testing::AssertionResult MatchesReference(FractalView* view)
{
	BBitmap* bitmap = view->itsBitMap;
	if (bitmap == nullptr)
		return ::testing::AssertionFailure() << "no bitmap";
	BRect bounds = bitmap->Bounds();
	int width = (int)bounds.Width() + 1;
	int height = (int)bounds.Height() + 1;
	RenderedImage expected = RenderSequentially(*view->itsFractal, view->PixelWidth, width,
		height, kKernelReference, gApp->GGColours);
	if ((size_t)bitmap->BitsLength() != expected.pixels.size())
		return ::testing::AssertionFailure() << "sizes differ";
	if (memcmp(bitmap->Bits(), expected.pixels.data(), expected.pixels.size()) != 0)
		return ::testing::AssertionFailure() << "pixels differ from the reference render";
	return ::testing::AssertionSuccess();
}

// Puts the view's region at a pixel width of 1e297 against the left edge
// of the bounds every window keeps, so that a move left or a zoom out
// would leave them.
inline void PutAtTheLeftBound(FractalView* view)
{
	Fractal* fractal = view->itsFractal;
	BRect b = view->Bounds();
	view->PixelWidth = 1e297;
	fractal->TopLeft = {-0.999 * kMaxCoordinate, 2};
	fractal->BotRight = {fractal->TopLeft.real + 1e297 * b.Width(), 2 - 1e297 * b.Height()};
}

// The point of the fractal view at (x, y) of its own, in window
// coordinates.
inline BPoint InView(float x, float y)
{
	return BPoint(kInfoBarWidth + x, kMenuBarHeight + y);
}

// Presses at `from` in the fractal view (its coordinates), moves to `to` in
// four moves and releases there, as a hand drags.
inline void Drag(FractalWindow* window, BPoint from, BPoint to,
	uint32 buttons = B_PRIMARY_MOUSE_BUTTON)
{
	headless::MouseDown(window, InView(from.x, from.y), buttons);
	for (int k = 1; k <= 4; k++) {
		headless::MouseMoved(window, InView(from.x + (to.x - from.x) * k / 4,
			from.y + (to.y - from.y) * k / 4));
	}
	headless::MouseUp(window, InView(to.x, to.y));
}

// What the save panel sends when the user confirms the name in the folder.
inline BMessage SaveChosen(const std::string& folder, const char* name)
{
	BMessage message(kMsgSaveChosen);
	entry_ref directory;
	get_ref_for_path(folder.c_str(), &directory);
	message.AddRef("directory", &directory);
	message.AddString("name", name);
	return message;
}

} // namespace window_testing

#endif
