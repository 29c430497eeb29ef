// The desktops a test program runs on, as GoogleTest environments: the
// in-memory display alone, or with the program's application running on it.
#ifndef TESTS_SUPPORT_DESKTOP_H
#define TESTS_SUPPORT_DESKTOP_H

#include <WexlaApplication.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class BFilePanel;

// Chooses the in-memory display for the whole test program.
class HeadlessDesktop : public ::testing::Environment {
public:
	void SetUp() override;
};

// The real application object, which also keeps the debug lines it is sent
// and counts the quit requests that reach it (refusing them until the tests
// end).
class TestApplication : public WexlaApplication {
public:
	void MessageReceived(BMessage* message) override;
	bool QuitRequested() override;
	std::vector<std::string> Lines();

	std::atomic<int> quitRequests{0};
	std::atomic<bool> allowQuit{false};

private:
	std::mutex fLock;
	std::vector<std::string> fLines;
};

// The application of the ApplicationDesktop, while it runs.
inline TestApplication* gApp = nullptr;

// The in-memory display and the application, its loop on a thread of its
// own, for the whole test program.
class ApplicationDesktop : public HeadlessDesktop {
public:
	void SetUp() override;
	void TearDown() override;

private:
	std::thread fLoop;
	BFilePanel* fPanel = nullptr;
};

#endif
