// One program a user: a second start's files handed to the running program
// through the socket under $XDG_RUNTIME_DIR, and the checks of its folder.

#include <RunningApplication.h>

#include <ExportTesting.h>
#include <FractalTexts.h>
#include <FractalWindow.h>
#include <HeadlessDisplay.h>
#include <RunningInstance.h>
#include <WexlaApplication.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using export_testing::ScratchFolder;
using export_testing::WriteFile;

namespace {

// The runtime folder of a session of our own, set before any thread of the
// program runs and cleared once it has ended.
struct RuntimeHome {
	RuntimeHome()
	{
		const char* old = getenv("XDG_RUNTIME_DIR");
		previous = old != nullptr ? old : "";
		setenv("XDG_RUNTIME_DIR", folder.path.c_str(), 1);
	}
	~RuntimeHome()
	{
		for (const char* name : {"/wexla/instance", "/wexla/instance.lock"})
			unlink((folder.path + name).c_str());
		rmdir((folder.path + "/wexla").c_str());
		unlink((folder.path + "/wexla").c_str());
		if (previous.empty())
			unsetenv("XDG_RUNTIME_DIR");
		else
			setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
	}

	ScratchFolder folder;
	std::string previous;
};

class RunningInstance : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(WaitForWindowCount(1)); }

	// The corners of the fractal windows, oldest first.
	std::vector<BPoint> Corners()
	{
		std::vector<BPoint> corners;
		for (int32 id : WindowsTitled("Mandelbrot"))
			corners.push_back(headless::Frame(id).LeftTop());
		return corners;
	}

	RuntimeHome runtimeHome;
	const ScratchFolder& runtime = runtimeHome.folder;
	ScratchFolder files;
	RunningApplication running;
};

TEST_F(RunningInstance, ASecondStartsFilesOpenInTheRunningProgram)
{
	EXPECT_FALSE(HandToRunningProgram({})) << "no program listens yet";
	InstanceServer server;
	ASSERT_TRUE(server.Start());
	struct stat info;
	ASSERT_EQ(lstat((runtime.path + "/wexla").c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 0777, 0700u);

	WriteFile(files / "a.fr", SmallMandelbrot(300, 310));
	WriteFile(files / "b.fr", SmallMandelbrot(500, 510));
	ASSERT_TRUE(HandToRunningProgram({files / "a.fr", files / "b.fr", files / "gone.fr"}));
	// The files open as the command line's do: the last first.
	ASSERT_TRUE(WaitUntil([this] { return Corners().size() == 2; }));
	EXPECT_EQ(Corners(), (std::vector<BPoint>{BPoint(500, 510), BPoint(300, 310)}));
	// Still the one main window, and a start without files opens nothing.
	EXPECT_TRUE(HandToRunningProgram({}));
	EXPECT_EQ(WindowsTitled("WexlaSets").size(), 1u);
	EXPECT_EQ(DisplayWindows().size(), 3u);

	InstanceServer second;
	EXPECT_FALSE(second.Start()) << "a second program while the first runs";
}

TEST_F(RunningInstance, ASocketLeftByAProgramThatEndedIsReplacedAndTheSocketGoesWithItsProgram)
{
	std::string path = InstanceSocketPath();
	ASSERT_FALSE(path.empty());
	int stale = socket(AF_UNIX, SOCK_STREAM, 0);
	sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	path.copy(address.sun_path, sizeof address.sun_path - 1);
	ASSERT_EQ(bind(stale, (sockaddr*)&address, sizeof address), 0);
	close(stale);
	EXPECT_FALSE(HandToRunningProgram({}));
	{
		InstanceServer server;
		ASSERT_TRUE(server.Start());
		EXPECT_TRUE(HandToRunningProgram({}));
	}
	EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(RunningInstance, AMessageTooLargeIsTurnedAwayAndTheNextStartIsStillHeard)
{
	InstanceServer server;
	ASSERT_TRUE(server.Start());
	EXPECT_FALSE(HandToRunningProgram({std::string(2 << 20, 'x')}));
	WriteFile(files / "a.fr", SmallMandelbrot(300, 310));
	EXPECT_TRUE(HandToRunningProgram({files / "a.fr"}));
	EXPECT_TRUE(WaitUntil([this] { return Corners().size() == 1; }));
}

// A folder others may enter, or a link to one, is not ours: the program then
// runs on its own, and hands nothing to any other.
TEST_F(RunningInstance, AFolderThatIsNotTheUsersAloneIsRefused)
{
	std::string folder = runtime.path + "/wexla";
	ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
	EXPECT_EQ(InstanceSocketPath(), "");
	InstanceServer open;
	EXPECT_FALSE(open.Start());
	ASSERT_EQ(rmdir(folder.c_str()), 0);

	ASSERT_EQ(symlink(files.path.c_str(), folder.c_str()), 0);
	EXPECT_EQ(InstanceSocketPath(), "");
	InstanceServer linked;
	EXPECT_FALSE(linked.Start());
	EXPECT_FALSE(HandToRunningProgram({}));
}

TEST_F(RunningInstance, WithoutARuntimeFolderNoSocketIsMade)
{
	unsetenv("XDG_RUNTIME_DIR");
	EXPECT_EQ(InstanceSocketPath(), "");
	InstanceServer server;
	EXPECT_FALSE(server.Start());
}

} // namespace
