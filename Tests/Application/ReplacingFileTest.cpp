// The file that replaces a name once complete, unnamed and named: the older
// file stays whole until the commit, failures leave nothing, and a writer
// killed midway leaves nothing, or a temporary that the next one removes.

#include "ExportTesting.h"

#include <ReplacingFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>

using namespace export_testing;

namespace {

std::string HostName()
{
	char host[256] = {};
	gethostname(host, sizeof host - 1);
	return host;
}

std::string Temporary(long pid, const std::string& host, const std::string& number)
{
	return ".wexla-" + std::to_string(pid) + "-" + host + "-" + number + ".part";
}

// The ID of a process that has ended.
pid_t EndedProcess()
{
	pid_t pid = fork();
	if (pid == 0)
		_exit(0);
	waitpid(pid, nullptr, 0);
	return pid;
}

std::vector<std::string> SortedNames(const ScratchFolder& folder)
{
	std::vector<std::string> names = folder.Names();
	std::sort(names.begin(), names.end());
	return names;
}

status_t Write(ReplacingFile* file, const std::string& text)
{
	ssize_t written = file->File()->Write(text.data(), text.size());
	return written == (ssize_t)text.size() ? B_OK : B_IO_ERROR;
}

class ReplacingFileTest : public testing::TestWithParam<bool> {
protected:
	bool Unnamed() const { return GetParam(); }
	ScratchFolder folder;
};

TEST_P(ReplacingFileTest, TheOlderFileStaysWholeUntilTheCommit)
{
	WriteFile(folder / "t.fr", "older");
	{
		ReplacingFile file;
		ASSERT_EQ(file.SetTo(folder.path.c_str(), "t.fr", Unnamed()), B_OK);
		ASSERT_EQ(Write(&file, "newer"), B_OK);
		EXPECT_EQ(FileContents(folder / "t.fr"), "older");
		EXPECT_EQ(folder.Names().size(), Unnamed() ? 1u : 2u);
		// Never committed.
	}
	EXPECT_EQ(folder.Names(), std::vector<std::string>{"t.fr"});
	EXPECT_EQ(FileContents(folder / "t.fr"), "older");

	for (const char* name : {"t.fr", "new.fr"}) {
		ReplacingFile file;
		ASSERT_EQ(file.SetTo(folder.path.c_str(), name, Unnamed()), B_OK);
		ASSERT_EQ(Write(&file, "newer"), B_OK);
		EXPECT_EQ(file.Commit(), B_OK) << name;
		EXPECT_EQ(FileContents(folder / name), "newer") << name;
	}
	EXPECT_EQ(SortedNames(folder), (std::vector<std::string>{"new.fr", "t.fr"}));
}

TEST_P(ReplacingFileTest, AFailureIsToldAndLeavesNothing)
{
	mkdir((folder / "taken").c_str(), 0700);
	ReplacingFile file;
	EXPECT_EQ(file.SetTo((folder / "missing").c_str(), "t.fr", Unnamed()), B_ENTRY_NOT_FOUND);
	struct Case {
		const char* name;
		status_t status;
	};
	const Case cases[] = {
		{"taken", B_IS_A_DIRECTORY},
		{"missing/t.fr", B_ENTRY_NOT_FOUND},
	};
	for (const Case& c : cases) {
		ASSERT_EQ(file.SetTo(folder.path.c_str(), c.name, Unnamed()), B_OK);
		ASSERT_EQ(Write(&file, "newer"), B_OK);
		EXPECT_EQ(file.Commit(), c.status) << c.name;
		EXPECT_EQ(folder.Names(), std::vector<std::string>{"taken"}) << c.name;
	}
	rmdir((folder / "taken").c_str());
}

// A writer killed before its commit: an unnamed file goes with its process,
// a named one stays until the next writer in the folder starts.
TEST_P(ReplacingFileTest, AWriterKilledMidwayLeavesNothingForLong)
{
	pid_t pid = fork();
	if (pid == 0) {
		ReplacingFile file;
		if (file.SetTo(folder.path.c_str(), "t.fr", Unnamed()) == B_OK)
			Write(&file, "half");
		raise(SIGKILL);
		_exit(1);
	}
	int status = 0;
	ASSERT_EQ(waitpid(pid, &status, 0), pid);
	ASSERT_TRUE(WIFSIGNALED(status));
	std::vector<std::string> left;
	if (!Unnamed())
		left.push_back(Temporary(pid, HostName(), "0"));
	EXPECT_EQ(folder.Names(), left);

	ReplacingFile next;
	ASSERT_EQ(next.SetTo(folder.path.c_str(), "other.fr", Unnamed()), B_OK);
	EXPECT_EQ(folder.Names().size(), Unnamed() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplacingFileTest, testing::Bool(),
	[](const testing::TestParamInfo<bool>& info) {
		return std::string(info.param ? "Unnamed" : "Named");
	});

// Only regular files of ours, of this host's processes that have ended,
// are removed.
TEST(ReplacingFileTemporaries, OnlyThoseOfEndedProcessesHereGo)
{
	ScratchFolder folder;
	std::string host = HostName();
	pid_t ended = EndedProcess();
	const std::string gone[] = {Temporary(ended, host, "0"), Temporary(ended, host, "17")};
	const std::string kept[] = {
		Temporary(getpid(), host, "0"),
		Temporary(ended, "elsewhere", "0"),
		Temporary(ended, host, "x"),
		Temporary(ended, host, "0") + ".png",
		".wexla-export-" + std::to_string(ended) + "-0.png.part",
		"t.fr",
	};
	for (const std::string& name : gone)
		WriteFile(folder / name, "");
	for (const std::string& name : kept)
		WriteFile(folder / name, "");
	std::string folderNamedLikeOne = Temporary(ended, host, "1");
	mkdir((folder / folderNamedLikeOne).c_str(), 0700);

	ReplacingFile file;
	ASSERT_EQ(file.SetTo(folder.path.c_str(), "t.fr"), B_OK);
	std::vector<std::string> expected(std::begin(kept), std::end(kept));
	expected.push_back(folderNamedLikeOne);
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(SortedNames(folder), expected);
	rmdir((folder / folderNamedLikeOne).c_str());
}

} // namespace
