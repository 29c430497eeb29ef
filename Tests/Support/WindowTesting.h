// Helpers for the fractal window tests: the running application on the
// in-memory display, opening fractal windows as the program's creators do,
// reading their state under the window's lock, and an independent render
// to compare their images with.
#ifndef TESTS_WINDOW_WINDOW_TESTING_H
#define TESTS_WINDOW_WINDOW_TESTING_H

#include <Bitmap.h>
#include <FilePanel.h>
#include <Fractal.h>
#include <FractalRender.h>
#include <FractalWindow.h>
#include <HeadlessDisplay.h>
#include <OS.h>
#include <RenderFixture.h>
#include <WexlaApplication.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace window_testing {

// The real application object, which also keeps the debug lines it is sent
// and counts the quit requests that reach it (refusing them until the tests
// end).
class TestApplication : public WexlaApplication {
public:
	void MessageReceived(BMessage* message) override
	{
		const char* text;
		if (message->what == 100001 && message->FindString("T", &text) == B_OK) {
			std::lock_guard<std::mutex> guard(fLock);
			fLines.push_back(text);
		}
		WexlaApplication::MessageReceived(message);
	}

	bool QuitRequested() override
	{
		quitRequests++;
		return allowQuit;
	}

	std::vector<std::string> Lines()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fLines;
	}

	std::atomic<int> quitRequests{0};
	std::atomic<bool> allowQuit{false};

private:
	std::mutex fLock;
	std::vector<std::string> fLines;
};

inline TestApplication* gApp = nullptr;

// Polls the condition until it holds or about five seconds have passed.
inline bool WaitUntil(const std::function<bool()>& condition)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	while (!condition()) {
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return true;
}

// The in-memory display and the application, its loop on a thread of its own.
class Desktop : public ::testing::Environment {
public:
	void SetUp() override
	{
		headless::Use();
		gApp = new TestApplication;
		if (gApp->itsSavePanel == nullptr) {
			fPanel = new BFilePanel(B_SAVE_PANEL);
			gApp->itsSavePanel = fPanel;
		}
		fLoop = std::thread([] { gApp->Run(); });
		// The start-up line is the last thing the constructor queues: once it
		// has been handled, no test sees it arrive.
		WaitUntil([] {
			std::vector<std::string> lines = gApp->Lines();
			return std::find(lines.begin(), lines.end(), "Wexla started") != lines.end();
		});
	}

	void TearDown() override
	{
		gApp->allowQuit = true;
		gApp->PostMessage(B_QUIT_REQUESTED);
		fLoop.join();
		if (fPanel != nullptr) {
			gApp->itsSavePanel = nullptr;
			delete fPanel;
		}
		delete gApp;
		gApp = nullptr;
	}

private:
	std::thread fLoop;
	BFilePanel* fPanel = nullptr;
};


// The window frame every new fractal window gets.
constexpr BRect kNewFrame(150, 160, 550, 500);

// A fractal window as the new-fractal dialog makes it: the fractal, the
// window, the pixel width field filled; shown unless asked otherwise.
inline FractalWindow* OpenFractalWindow(long form, const char* title, bool show = true,
	BRect frame = kNewFrame)
{
	std::string name = title;
	Fractal* fractal = new Fractal(form, &name[0]);
	FractalWindow* window = new FractalWindow(frame, fractal, &name[0]);
	fractal->itsView->DrawPixelWidth();
	if (show) {
		window->Show();
		headless::Sync(window);
	}
	return window;
}

// Closes a fractal window with its Close command, which releases the
// fractal, and waits until it has gone. A window that was never shown
// handles the command on the test thread.
inline void CloseFractalWindow(FractalWindow* window)
{
	int32 id = headless::WindowId(window);
	if (!headless::IsShown(id)) {
		BMessage close(103);
		window->Lock();
		window->MessageReceived(&close);
		return;
	}
	window->PostMessage(103);
	headless::WaitClosed(id);
}

// Runs the function with the window locked and answers its result.
template <class Function>
auto Locked(BWindow* window, Function function)
{
	struct Unlock {
		BWindow* window;
		~Unlock() { window->Unlock(); }
	};
	window->Lock();
	Unlock unlock{window};
	return function();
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

} // namespace window_testing

#endif
