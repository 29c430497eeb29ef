/*
 * Checks files, folders, refs and status texts against a real file system. The fixture gives each
 * test its own temporary folder. Tests prepare it with plain streams and POSIX calls, act through
 * BFile and BDirectory, and often read the result back without them, so that a fault in a class
 * cannot hide itself. Calls that return a byte count or an offset report errors as a status in the
 * same value, hence the casts in the comparisons.
 */
#include <Directory.h>
#include <Entry.h>
#include <File.h>

#include "storage/StatusFromErrno.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class FileTest : public testing::Test {
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/wexla-file-XXXXXX";
		// mkdtemp replaces the X's in place, so pattern holds the real name afterwards, and fDir
		// is set only once the folder exists.
		ASSERT_NE(mkdtemp(pattern), nullptr);
		fDir = pattern;
	}
	void TearDown() override { std::system(("rm -rf '" + fDir + "'").c_str()); }

	std::string PathOf(const std::string& name) const { return fDir + "/" + name; }
	void Make(const std::string& name, const std::string& content) const
	{
		// The temporary stream is destroyed at the end of the statement, so the content is written
		// out and closed before a test opens the file.
		std::ofstream(PathOf(name), std::ios::binary) << content;
	}
	std::string Content(const std::string& name) const
	{
		std::stringstream text;
		// An empty file and a missing one both put nothing into text, so both come back as an
		// empty string.
		text << std::ifstream(PathOf(name), std::ios::binary).rdbuf();
		return text.str();
	}

	std::string fDir;
};

}

TEST_F(FileTest, RefsForPathsAreAbsoluteWithTheirParentResolved)
{
	mkdir(PathOf("sub").c_str(), 0755);
	entry_ref ref;
	// x.fr does not exist: the parent is what has to be there. The folder sub is needed too,
	// because the path goes through it before ".." leads back.
	ASSERT_EQ(get_ref_for_path(PathOf("sub/../x.fr").c_str(), &ref), B_OK);
	char real[PATH_MAX];
	// The expected folder is resolved as well, in case the temporary path itself passes through a
	// symbolic link.
	ASSERT_NE(realpath(fDir.c_str(), real), nullptr);
	EXPECT_EQ(ref.directory, real);
	EXPECT_EQ(ref.name, "x.fr");
	EXPECT_EQ(ref.Path(), std::string(real) + "/x.fr");

	// The working directory belongs to the whole process, so it is saved here and put back below.
	// With a null buffer getcwd allocates the string, which is why it is freed.
	char* cwd = getcwd(nullptr, 0);
	ASSERT_EQ(chdir(PathOf("sub").c_str()), 0);
	entry_ref relative;
	// The trailing slash is dropped, so the name is "y.fr" and not empty.
	EXPECT_EQ(get_ref_for_path("y.fr/", &relative), B_OK);
	EXPECT_EQ(relative, entry_ref((std::string(real) + "/sub").c_str(), "y.fr"));
	// A dot is no name of its own: from inside sub it becomes the parent folder plus the name
	// "sub".
	EXPECT_EQ(get_ref_for_path(".", &relative), B_OK);
	EXPECT_EQ(relative, entry_ref(real, "sub"));
	ASSERT_EQ(chdir(cwd), 0);
	free(cwd);

	EXPECT_EQ(get_ref_for_path(PathOf("nowhere/x.fr").c_str(), &ref), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(get_ref_for_path("", &ref), B_BAD_VALUE);
	EXPECT_EQ(entry_ref().Path(), "");
	// The root already ends in a slash, so joining must not give "//etc".
	EXPECT_EQ(entry_ref("/", "etc").Path(), "/etc");
}

TEST_F(FileTest, OpenModesAndTheirFailures)
{
	BFile file;
	EXPECT_EQ(file.InitCheck(), B_NO_INIT);
	EXPECT_EQ(file.SetTo(PathOf("new").c_str(), B_READ_WRITE), B_ENTRY_NOT_FOUND);
	// InitCheck repeats the result of the last SetTo, failures included.
	EXPECT_EQ(file.InitCheck(), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(file.SetTo(PathOf("new").c_str(), B_READ_WRITE | B_CREATE_FILE), B_OK);
	EXPECT_EQ(file.InitCheck(), B_OK);
	EXPECT_EQ(file.SetTo(PathOf("new").c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS),
		B_FILE_EXISTS);
	// B_CREATE_FILE makes the file but not the folders on the way to it.
	EXPECT_EQ(file.SetTo(PathOf("missing/new").c_str(), B_READ_WRITE | B_CREATE_FILE),
		B_ENTRY_NOT_FOUND);

	Make("old", "contents");
	EXPECT_EQ(file.SetTo(PathOf("old").c_str(), B_WRITE_ONLY | B_ERASE_FILE), B_OK);
	EXPECT_TRUE(file.IsWritable());
	EXPECT_FALSE(file.IsReadable());
	// The file is closed before its content is read back through a separate stream.
	file.Unset();
	EXPECT_EQ(Content("old"), "");

	Make("log", "ab");
	ASSERT_EQ(file.SetTo(PathOf("log").c_str(), B_WRITE_ONLY | B_OPEN_AT_END), B_OK);
	// Writing starts after the two bytes already there, so "ab" becomes "abcd" instead of being
	// overwritten.
	EXPECT_EQ(file.Write("cd", 2), 2);
	file.Unset();
	EXPECT_EQ(Content("log"), "abcd");

	mkdir(PathOf("dir").c_str(), 0755);
	// The system lets a folder be opened for reading, so the read-only case fails only if BFile
	// itself refuses folders.
	for (uint32 mode : {B_READ_ONLY, B_READ_WRITE}) {
		EXPECT_EQ(file.SetTo(PathOf("dir").c_str(), mode), B_IS_A_DIRECTORY) << mode;
		EXPECT_EQ(file.InitCheck(), B_IS_A_DIRECTORY);
	}
	// log is a regular file, so a path that goes through it is reported differently from one with
	// a missing part.
	EXPECT_EQ(file.SetTo(PathOf("log/x").c_str(), B_READ_ONLY), B_NOT_A_DIRECTORY);
	// The cast picks the overload that takes a path.
	EXPECT_EQ(file.SetTo((const char*)nullptr, B_READ_ONLY), B_BAD_VALUE);

	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(PathOf("log").c_str(), &ref), B_OK);
	BFile byRef(&ref, B_READ_ONLY);
	EXPECT_EQ(byRef.InitCheck(), B_OK);
	EXPECT_TRUE(byRef.IsReadable());
	EXPECT_FALSE(byRef.IsWritable());
}

TEST_F(FileTest, AReadOnlyFileRefusesReadWriteOpening)
{
	if (geteuid() == 0)
		GTEST_SKIP() << "file permissions do not bind the superuser";
	Make("locked.fr", "text");
	chmod(PathOf("locked.fr").c_str(), 0444);
	BFile file(PathOf("locked.fr").c_str(), B_READ_WRITE);
	EXPECT_EQ(file.InitCheck(), B_PERMISSION_DENIED);
}

TEST_F(FileTest, AFileOpenedReadOnlyRefusesChanges)
{
	Make("text", "hello");
	BFile file(PathOf("text").c_str(), B_READ_ONLY);
	ASSERT_EQ(file.InitCheck(), B_OK);
	EXPECT_EQ(file.Write("x", 1), (ssize_t)B_NOT_ALLOWED);
	EXPECT_EQ(file.SetSize(0), B_NOT_ALLOWED);
	// The refused write and the refused resize must both have left the file as it was.
	EXPECT_EQ(Content("text"), "hello");

	BFile writeOnly(PathOf("text").c_str(), B_WRITE_ONLY);
	char byte;
	EXPECT_EQ(writeOnly.Read(&byte, 1), (ssize_t)B_NOT_ALLOWED);
}

TEST_F(FileTest, AnUnsetFileAnswersNoInit)
{
	BFile file;
	char buffer[4];
	// A value that GetSize would not produce here, so that the check below shows a failed call
	// leaves the caller's variable alone.
	off_t size = 5;
	EXPECT_EQ(file.Read(buffer, 4), (ssize_t)B_NO_INIT);
	EXPECT_EQ(file.Write(buffer, 4), (ssize_t)B_NO_INIT);
	EXPECT_EQ(file.Seek(0, SEEK_SET), (off_t)B_NO_INIT);
	EXPECT_EQ(file.Position(), (off_t)B_NO_INIT);
	EXPECT_EQ(file.GetSize(&size), B_NO_INIT);
	EXPECT_EQ(size, 5);
	EXPECT_EQ(file.SetSize(0), B_NO_INIT);
	EXPECT_FALSE(file.IsReadable());
	EXPECT_FALSE(file.IsWritable());

	// Unset has to lead back to the same answers as a file that was never set, not leave the
	// earlier B_OK in place.
	Make("text", "abc");
	file.SetTo(PathOf("text").c_str(), B_READ_ONLY);
	file.Unset();
	EXPECT_EQ(file.InitCheck(), B_NO_INIT);
	EXPECT_EQ(file.Read(buffer, 1), (ssize_t)B_NO_INIT);
}

TEST_F(FileTest, ReadWriteSeekAndSize)
{
	BFile file(PathOf("data").c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(file.Write("0123456789", 10), 10);
	EXPECT_EQ(file.Position(), 10);
	off_t size = 0;
	ASSERT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 10);

	char buffer[16] = {};
	EXPECT_EQ(file.Seek(2, SEEK_SET), 2);
	EXPECT_EQ(file.Read(buffer, 3), 3);
	EXPECT_EQ(std::string(buffer, 3), "234");
	// Reading three bytes from offset 2 ends at 5, and one further is 6.
	EXPECT_EQ(file.Seek(1, SEEK_CUR), 6);
	// Two before the end of ten bytes is 8, so the next read gets two bytes although 16 are asked
	// for.
	EXPECT_EQ(file.Seek(-2, SEEK_END), 8);
	EXPECT_EQ(file.Read(buffer, 16), 2) << "a read stops at the end of the file";
	// At the end of the file a read returns 0, which is not an error.
	EXPECT_EQ(file.Read(buffer, 16), 0);
	EXPECT_LT(file.Seek(-1, SEEK_SET), 0);
	// The failed seek must not move the position, which is still 10 from the last read.
	EXPECT_EQ(file.Position(), 10);
	// 77 is none of the SEEK_ constants.
	EXPECT_LT(file.Seek(0, 77), 0);

	// Growing pads with zero bytes and keeps the position; shrinking cuts.
	ASSERT_EQ(file.SetSize(14), B_OK);
	file.GetSize(&size);
	EXPECT_EQ(size, 14);
	EXPECT_EQ(file.Position(), 10);
	// Between position 10 and the new size of 14 lie four bytes.
	EXPECT_EQ(file.Read(buffer, 16), 4);
	EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));
	ASSERT_EQ(file.SetSize(4), B_OK);
	EXPECT_EQ(Content("data"), "0123");
	EXPECT_EQ(file.SetSize(-1), B_BAD_VALUE);
}

TEST_F(FileTest, CopiesAndAssignmentShareTheOpenFileAndItsPosition)
{
	Make("shared", "abcdefgh");
	BFile original(PathOf("shared").c_str(), B_READ_WRITE);
	char buffer[4] = {};
	ASSERT_EQ(original.Read(buffer, 3), 3);

	BFile assigned;
	assigned = original;
	EXPECT_EQ(assigned.InitCheck(), B_OK);
	EXPECT_TRUE(assigned.IsWritable());
	EXPECT_EQ(assigned.Position(), 3);
	ASSERT_EQ(assigned.Read(buffer, 2), 2);
	EXPECT_EQ(std::string(buffer, 2), "de");
	// The two bytes read through assigned moved original as well, from 3 to 5.
	EXPECT_EQ(original.Position(), 5);

	BFile copy(original);
	copy.Seek(0, SEEK_SET);
	// Seeking in the copy moves the third handle too, since all three share one position.
	EXPECT_EQ(assigned.Position(), 0);

	// Each handle closes on its own.
	original.Unset();
	EXPECT_EQ(copy.Read(buffer, 1), 1);
	// Assigning a file to itself must not close it before taking it over; the read below would
	// then fail.
	assigned = assigned;
	EXPECT_EQ(assigned.Read(buffer, 1), 1);
	// Assigning an unset file lets go of the shared one, while copy keeps it open.
	assigned = BFile();
	EXPECT_EQ(assigned.InitCheck(), B_NO_INIT);
	EXPECT_EQ(copy.InitCheck(), B_OK);
}

TEST_F(FileTest, DirectoriesOpenByPathOrRef)
{
	mkdir(PathOf("sub").c_str(), 0755);
	BDirectory dir;
	EXPECT_EQ(dir.InitCheck(), B_NO_INIT);
	EXPECT_STREQ(dir.Path(), "");
	ASSERT_EQ(dir.SetTo(PathOf("sub/../sub/").c_str()), B_OK);
	char real[PATH_MAX];
	ASSERT_NE(realpath(PathOf("sub").c_str(), real), nullptr);
	// Path gives the resolved folder, without the detour and the trailing slash.
	EXPECT_STREQ(dir.Path(), real);

	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(PathOf("sub").c_str(), &ref), B_OK);
	BDirectory byRef(&ref);
	EXPECT_EQ(byRef.InitCheck(), B_OK);
	EXPECT_STREQ(byRef.Path(), real);

	Make("plain", "x");
	EXPECT_EQ(dir.SetTo(PathOf("plain").c_str()), B_NOT_A_DIRECTORY);
	// A failed SetTo also forgets the folder that was set before.
	EXPECT_STREQ(dir.Path(), "");
	EXPECT_EQ(dir.SetTo(PathOf("absent").c_str()), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(dir.InitCheck(), B_ENTRY_NOT_FOUND);
	byRef.Unset();
	EXPECT_EQ(byRef.InitCheck(), B_NO_INIT);
	EXPECT_STREQ(byRef.Path(), "");
}

TEST_F(FileTest, CreateFileMakesOrEmptiesAndOpensReadWrite)
{
	BDirectory dir(fDir.c_str());
	BFile file;
	ASSERT_EQ(dir.CreateFile("spiral.fr", &file), B_OK);
	EXPECT_TRUE(file.IsReadable());
	EXPECT_TRUE(file.IsWritable());
	EXPECT_EQ(file.Write("new text", 8), 8);
	file.Seek(0, SEEK_SET);
	char buffer[8];
	EXPECT_EQ(file.Read(buffer, 8), 8);

	Make("old.fr", "old contents");
	// The last argument says whether an existing file is an error. With false it is opened and
	// emptied.
	ASSERT_EQ(dir.CreateFile("old.fr", &file, false), B_OK);
	off_t size = -1;
	file.GetSize(&size);
	EXPECT_EQ(size, 0) << "an existing file is emptied";

	Make("kept.fr", "keep me");
	EXPECT_EQ(dir.CreateFile("kept.fr", &file, true), B_FILE_EXISTS);
	// The failure also replaces what file had open from the call before, so it cannot be used by
	// mistake for the old one.
	EXPECT_EQ(file.InitCheck(), B_FILE_EXISTS);
	EXPECT_EQ(Content("kept.fr"), "keep me");

	mkdir(PathOf("folder").c_str(), 0755);
	EXPECT_EQ(dir.CreateFile("folder", &file), B_IS_A_DIRECTORY);
	EXPECT_EQ(dir.CreateFile("absent/x.fr", &file), B_ENTRY_NOT_FOUND);
	// Names are usually limited to 255 bytes, so 300 is too long whatever the folder.
	EXPECT_EQ(dir.CreateFile(std::string(300, 'n').c_str(), &file), B_NAME_TOO_LONG);

	BDirectory unset;
	EXPECT_EQ(unset.CreateFile("x.fr", &file), B_NO_INIT);
}

// Opening never waits: a named pipe without a writer opens at once, and
// GetStat tells it from a regular file. Once open, reads wait for a writer's
// bytes as usual.
TEST_F(FileTest, APipeOpensWithoutWaitingAndTellsWhatItIs)
{
	ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
	BFile pipe;
	// A plain open of a pipe for reading blocks until a writer comes. Running it on another thread
	// lets the test notice that after five seconds.
	auto opened = std::async(std::launch::async,
		[&] { return pipe.SetTo(PathOf("pipe").c_str(), B_READ_ONLY); });
	bool waited = opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
	if (waited) {
		// Let the open go on, so that the test ends rather than hangs.
		close(open(PathOf("pipe").c_str(), O_WRONLY | O_NONBLOCK));
	}
	ASSERT_FALSE(waited) << "opening the pipe waited for a writer";
	ASSERT_EQ(opened.get(), B_OK);
	struct stat info;
	ASSERT_EQ(pipe.GetStat(&info), B_OK);
	EXPECT_TRUE(S_ISFIFO(info.st_mode));

	// Without waiting, a pipe opens for writing only if someone has it open for reading, so this
	// also shows that the BFile really holds it.
	int writer = open(PathOf("pipe").c_str(), O_WRONLY | O_NONBLOCK);
	ASSERT_GE(writer, 0);
	char bytes[3];
	auto read = std::async(std::launch::async, [&] { return pipe.Read(bytes, 3); });
	// A timeout is the wanted result: the open did not wait, but the read has to.
	EXPECT_EQ(read.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
		<< "a read without bytes waits";
	EXPECT_EQ(write(writer, "xyz", 3), 3);
	// The result is fetched before the writer closes, so the read ended because of the bytes and
	// not because the pipe was closed.
	EXPECT_EQ(read.get(), 3);
	close(writer);

	Make("plain", "abc");
	BFile plain(PathOf("plain").c_str(), B_READ_ONLY);
	ASSERT_EQ(plain.GetStat(&info), B_OK);
	EXPECT_TRUE(S_ISREG(info.st_mode));
	EXPECT_EQ(info.st_size, 3);
	EXPECT_EQ(BFile().GetStat(&info), B_NO_INIT);
	EXPECT_EQ(plain.GetStat(nullptr), B_BAD_VALUE);
}

// Every status has words: the system's for those that stand for an error
// number, whether the number has a code of its own or not.
TEST_F(FileTest, StatusTextsSayTheCause)
{
	struct Case {
		status_t status;
		const char* text;
	} cases[] = {
		{B_PERMISSION_DENIED, "Permission denied"},
		{B_IS_A_DIRECTORY, "Is a directory"},
		{B_DEVICE_FULL, "No space left on device"},
		{B_ENTRY_NOT_FOUND, "No such file or directory"},
		{BPrivate::StatusFromErrno(EFBIG), "File too large"},
		{BPrivate::StatusFromErrno(ELOOP), "Too many levels of symbolic links"},
		{B_NO_INIT, "Not initialized"},
		{B_ERROR, "General error"},
	};
	for (const Case& c : cases)
		EXPECT_STREQ(status_text(c.status), c.text) << c.status;
	for (int error = 1; error < 134; error++) {
		// Numbers that stand for no error have no description and are skipped. The words are the
		// untranslated ones, as in the table above.
		const char* words = strerrordesc_np(error);
		if (words != nullptr && error != EPERM) {
			EXPECT_STREQ(status_text(BPrivate::StatusFromErrno(error)), words) << error;
		}
	}

	// The link points to itself, so following it never reaches a file.
	ASSERT_EQ(symlink("loop", PathOf("loop").c_str()), 0);
	BFile loop;
	EXPECT_STREQ(status_text(loop.SetTo(PathOf("loop").c_str(), B_READ_ONLY)),
		"Too many levels of symbolic links");
}
