// Running out of memory while a new fractal is made: the user is told and
// the program goes on.

#include <RunningApplication.h>

#include <Alert.h>
#include <HeadlessDisplay.h>
#include <WexlaApplication.h>
#include <WexlaWindows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>

namespace {

// While armed, the next non-throwing array allocation of this many bytes
// fails. The fractal record copies its title that way, so a title of this
// length cannot be copied.
std::atomic<size_t> sFailingSize{0};

} // namespace

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
	size_t failing = size;
	if (size != 0 && sFailingSize.compare_exchange_strong(failing, 0))
		return nullptr;
	try {
		return ::operator new[](size);
	} catch (const std::bad_alloc&) {
		return nullptr;
	}
}

namespace {

TEST(ApplicationMemory, AFractalThatCannotBeMadeIsReported)
{
	RunningApplication running;
	ASSERT_TRUE(WaitForWindowCount(1));
	MainWindow* mainWindow = running.app->theMainWindow;

	for (int attempt = 0; attempt < 2; attempt++) {
		bool failing = attempt == 0;
		headless::KeyDown(mainWindow, 'n', B_COMMAND_KEY);
		ASSERT_TRUE(WaitUntil([] { return WindowsTitled("New Fractal").size() == 1; }));
		BWindow* dialog = WindowForId(WindowsTitled("New Fractal")[0]);
		ASSERT_NE(dialog, nullptr);
		ASSERT_TRUE(headless::Sync(dialog));
		if (failing)
			sFailingSize = strlen("Mandelbrot") + 1;
		headless::KeyDown(dialog, (char)B_ENTER);
		if (!failing)
			break;

		ASSERT_TRUE(WaitUntil([] { return WindowsTitled("out of memory").size() == 1; }));
		EXPECT_EQ(sFailingSize, 0u);
		BAlert* alert = WindowForId<BAlert>(WindowsTitled("out of memory")[0]);
		ASSERT_NE(alert, nullptr);
		EXPECT_STREQ(alert->Text(), "Ran out of memory creating fractal");
		EXPECT_EQ(alert->CountButtons(), 1);
		EXPECT_TRUE(WindowsTitled("Mandelbrot").empty());
		headless::KeyDown(alert, (char)B_ENTER);
		ASSERT_TRUE(WaitUntil([] { return DisplayWindows().size() == 1; }));
	}
	// Once memory is there again, the same command works.
	ASSERT_TRUE(WaitUntil([] { return WindowsTitled("Mandelbrot").size() == 1; }));
	EXPECT_FALSE(running.HasEnded());
	// The dialog closes itself once the fractal's window is up.
	EXPECT_TRUE(WaitUntil([] { return WindowsTitled("New Fractal").empty(); }));
}

} // namespace
