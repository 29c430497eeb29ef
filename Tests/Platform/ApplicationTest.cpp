#include <Application.h>
#include <Entry.h>
#include <File.h>

// The private hook through which the window code marks windows; the test
// installs its own to stand a plain looper in for a window.
#include "app/LooperList.h"

#include <Waiting.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

enum : uint32 {
	kEarly = 'ERLY',
	kRefuseOnce = 'RFS1'
};

// Records the order of everything it handles, as text.
class RecordingApp : public BApplication {
public:
	RecordingApp() : BApplication("application/x-test") { PostMessage(kEarly); }

	void ReadyToRun() override
	{
		fLog.push_back("ready");
		PostMessage(B_QUIT_REQUESTED);
	}
	void RefsReceived(BMessage* message) override
	{
		type_code type;
		int32 count = 0;
		message->GetInfo("refs", &type, &count);
		for (int32 i = 0; i < count; i++) {
			entry_ref ref;
			message->FindRef("refs", i, &ref);
			fLog.push_back("ref " + ref.Path());
		}
	}
	void MessageReceived(BMessage* message) override
	{
		if (message->what == kEarly)
			fLog.push_back("early");
	}
	bool QuitRequested() override
	{
		fLog.push_back("quit?");
		return fQuitAnswers-- <= 0;
	}

	std::vector<std::string> fLog;
	int fQuitAnswers = 0;
};

std::string Joined(const std::vector<std::string>& log)
{
	std::string all;
	for (const std::string& line : log)
		all += line + "\n";
	return all;
}

}

TEST(Application, RunHandlesReadyToRunFirstAndReturnsOnQuit)
{
	RecordingApp app;
	EXPECT_EQ(be_app, &app);
	EXPECT_STREQ(app.Signature(), "application/x-test");
	app.Run();
	EXPECT_EQ(Joined(app.fLog), "ready\nearly\nquit?\n");
}

TEST(Application, ARefusedQuitKeepsRunning)
{
	RecordingApp app;
	app.fQuitAnswers = 1;
	app.PostMessage(B_QUIT_REQUESTED);
	app.Run();
	EXPECT_EQ(Joined(app.fLog), "ready\nearly\nquit?\nquit?\n");
}

TEST(Application, RefsReceivedGetsBRefsReceived)
{
	RecordingApp app;
	BMessage refs(B_REFS_RECEIVED);
	entry_ref ref("/tmp", "a.fr");
	refs.AddRef("refs", &ref);
	app.PostMessage(&refs);
	app.Run();
	EXPECT_EQ(Joined(app.fLog), "ready\nearly\nref /tmp/a.fr\nquit?\n");
}

TEST(Application, QuitFromAnotherThreadMakesRunReturn)
{
	class WaitingApp : public BApplication {
	public:
		WaitingApp() : BApplication("application/x-test") {}
		void ReadyToRun() override
		{
			fQuitter = std::thread([this] {
				snooze(20000);
				Quit();
			});
		}
		std::thread fQuitter;
		std::atomic<bool> returned{false};
	};
	WaitingApp* app = new WaitingApp;
	std::thread loop([app] {
		app->Run();
		app->returned = true;
	});
	if (!WaitUntil([app] { return app->returned.load(); })) {
		// The loop is left running, and the application with it, so that the
		// failure is reported rather than the test hanging.
		loop.detach();
		FAIL() << "Run() did not return after Quit() from another thread";
	}
	loop.join();
	app->fQuitter.join();
	delete app;
}

TEST(Application, DeletingTheApplicationClearsBeApp)
{
	{
		RecordingApp app;
	}
	EXPECT_EQ(be_app, nullptr);
}

namespace {

struct FakeWindowEvents {
	std::atomic<bool> asked{false};
	std::atomic<bool> destroyed{false};
};

enum : uint32 { kCloseAndQuitApp = 'CLQA' };

class FakeWindow : public BLooper {
public:
	explicit FakeWindow(FakeWindowEvents* events) : BLooper("fake window"), fEvents(events) {}
	~FakeWindow() override { fEvents->destroyed = true; }
	// What a main window's close box does: ask the application to quit, then end.
	void MessageReceived(BMessage* message) override
	{
		if (message->what == kCloseAndQuitApp) {
			be_app->PostMessage(B_QUIT_REQUESTED);
			Quit();
		}
	}
	bool QuitRequested() override
	{
		fEvents->asked = true;
		return true;
	}

private:
	FakeWindowEvents* fEvents;
};

BWindow* FakeWindowsOnly(BLooper* looper)
{
	return dynamic_cast<FakeWindow*>(looper) != nullptr ? reinterpret_cast<BWindow*>(looper)
		: nullptr;
}

}

TEST(Application, RunEndsTheWindowsWithoutAskingThem)
{
	BWindow* (*saved)(BLooper*) = BPrivate::gLooperAsWindow;
	BPrivate::gLooperAsWindow = FakeWindowsOnly;
	FakeWindowEvents shown, hidden;
	{
		RecordingApp app;
		FakeWindow* running = new FakeWindow(&shown);
		running->Run();
		new FakeWindow(&hidden);
		BLooper* plain = new BLooper("not a window");
		EXPECT_EQ(app.CountWindows(), 2);
		EXPECT_EQ(app.WindowAt(0), reinterpret_cast<BWindow*>(running));
		EXPECT_EQ(app.WindowAt(2), nullptr);
		app.Run();
		EXPECT_EQ(app.CountWindows(), 0);
		plain->Quit();
	}
	BPrivate::gLooperAsWindow = saved;
	EXPECT_TRUE(shown.destroyed);
	EXPECT_TRUE(hidden.destroyed);
	EXPECT_FALSE(shown.asked);
	EXPECT_FALSE(hidden.asked);
}

TEST(Application, AWindowEndingItselfWhileTheApplicationEndsWindows)
{
	BWindow* (*saved)(BLooper*) = BPrivate::gLooperAsWindow;
	BPrivate::gLooperAsWindow = FakeWindowsOnly;
	for (int round = 0; round < 20; round++) {
		FakeWindowEvents closing, other;
		{
			RecordingApp app;
			FakeWindow* main = new FakeWindow(&closing);
			main->Run();
			(new FakeWindow(&other))->Run();
			main->PostMessage(kCloseAndQuitApp);
			app.Run();
		}
		EXPECT_TRUE(closing.destroyed);
		EXPECT_TRUE(other.destroyed);
		EXPECT_FALSE(other.asked);
	}
	BPrivate::gLooperAsWindow = saved;
}

// Files named on the command line: the test runs its own executable again
// with file arguments, and the child reports what reached RefsReceived.
TEST(ApplicationCommandLine, ChildReportsItsRefs)
{
	const char* report = getenv("WEXLA_TEST_REFS_REPORT");
	if (report == nullptr)
		GTEST_SKIP() << "runs only as the child of FilesOnTheCommandLineReachRefsReceived";
	RecordingApp app;
	app.Run();
	std::ofstream(report) << Joined(app.fLog);
}

TEST(ApplicationCommandLine, FilesOnTheCommandLineReachRefsReceived)
{
	char directory[] = "/tmp/wexla-app-XXXXXX";
	ASSERT_NE(mkdtemp(directory), nullptr);
	std::string dir = directory;
	std::string first = dir + "/one.fr", second = dir + "/two.fr", report = dir + "/report";
	std::string option = dir + "/-o", dashed = dir + "/-dashed.fr";
	for (const std::string& name : {first, second, option, dashed})
		std::ofstream(name) << "x";
	ASSERT_EQ(chdir(directory), 0);
	char self[4096];
	ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
	ASSERT_GT(length, 0);
	self[length] = '\0';

	pid_t child = fork();
	if (child == 0) {
		setenv("GTEST_FILTER", "ApplicationCommandLine.ChildReportsItsRefs", 1);
		setenv("WEXLA_TEST_REFS_REPORT", report.c_str(), 1);
		// A relative name, a name that does not exist, an option (though a
		// file has its name), the end of the options, a name that looks like
		// an option and an absolute name.
		execl(self, self, "one.fr", "missing.fr", "-o", "--", "-dashed.fr", second.c_str(),
			(char*)nullptr);
		_exit(127);
	}
	int status = 0;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0);
	std::stringstream got;
	got << std::ifstream(report).rdbuf();
	EXPECT_EQ(got.str(),
		"ready\nref " + first + "\nref " + dashed + "\nref " + second + "\nearly\nquit?\n");
	for (const std::string& name : {first, second, option, dashed})
		unlink(name.c_str());
	unlink(report.c_str());
	ASSERT_EQ(chdir("/"), 0);
	rmdir(directory);
}
