// wexla-render's command line and input read in the test's own process: the
// status each refusal answers, beside the messages and exit statuses that
// RenderCommandTest sees from the program.

#include "../../Sources/render-command/RenderCommandParts.h"

#include "ExportTesting.h"

#include <FractalTexts.h>

#include <gtest/gtest.h>

#include <sstream>

using namespace export_testing;

namespace {

status_t ReadOptions(const std::string& arguments, RenderOptions* options)
{
	std::vector<std::string> words = {"wexla-render"};
	std::istringstream split(arguments);
	for (std::string word; split >> word;)
		words.push_back(word);
	std::vector<char*> argv;
	for (std::string& word : words)
		argv.push_back(word.data());
	argv.push_back(nullptr);
	return RenderOptionsRead((int)words.size(), argv.data(), options);
}

TEST(RenderCommandParts, AWrongCommandLineIsABadValueAndHelpAnswersIt)
{
	struct Case {
		const char* arguments;
		status_t status;
		bool answered;
	} cases[] = {
		{"in.fr out.png", B_OK, false},
		{"--help in.fr", B_OK, true},
		{"--version", B_OK, true},
		{"--width 0 in.fr out.png", B_BAD_VALUE, false},
		{"--width 65537 in.fr out.png", B_BAD_VALUE, false},
		{"--threads many in.fr out.png", B_BAD_VALUE, false},
		{"--bogus in.fr out.png", B_BAD_VALUE, false},
		{"in.fr", B_BAD_VALUE, false},
		{"in.fr out.png more.png", B_BAD_VALUE, false},
	};
	for (const Case& c : cases) {
		RenderOptions options;
		EXPECT_EQ(ReadOptions(c.arguments, &options), c.status) << c.arguments;
		if (c.status == B_OK) {
			EXPECT_EQ(options.answered, c.answered) << c.arguments;
		}
	}
	RenderOptions options;
	ASSERT_EQ(ReadOptions("--width 3840 --threads 4 in.fr out.png", &options), B_OK);
	EXPECT_EQ(options.width, 3840);
	EXPECT_EQ(options.threads, 4);
	EXPECT_FALSE(options.all);
	EXPECT_EQ(options.input, "in.fr");
	EXPECT_EQ(options.output, "out.png");
	ASSERT_EQ(ReadOptions("in.fr --all out.png", &options), B_OK);
	EXPECT_TRUE(options.all);
}

TEST(RenderCommandParts, AnInputThatCannotBeReadAnswersItsCause)
{
	ScratchFolder folder;
	WriteFile(folder / "good.fr", kExample1);
	WriteFile(folder / "empty.fr", "");
	WriteFile(folder / "prose.fr", "Not a fractal\n");
	WriteFile(folder / "bad.fr", "$\n&Fractal\n&Mandelbrot\n80 500 100 587\n&Iterations\nmany\n");
	WriteFile(folder / "damaged.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a chunk");
	mkdir((folder / "folder.fr").c_str(), 0700);
	mkfifo((folder / "pipe.fr").c_str(), 0600);
	ASSERT_TRUE(WriteOtherPicture(folder / "other.png", 2, 2));
	struct Case {
		const char* name;
		status_t status;
		size_t records;
	} cases[] = {
		{"good.fr", B_OK, 1},
		// A record the reader refuses is kept, so the file is read.
		{"bad.fr", B_OK, 1},
		{"missing.fr", B_ENTRY_NOT_FOUND, 0},
		{"folder.fr", B_IS_A_DIRECTORY, 0},
		{"pipe.fr", B_BAD_TYPE, 0},
		{"empty.fr", B_FILE_ERROR, 0},
		{"prose.fr", B_NAME_NOT_FOUND, 0},
		{"other.png", B_NAME_NOT_FOUND, 0},
		{"damaged.png", B_BAD_DATA, 0},
	};
	for (const Case& c : cases) {
		std::vector<RenderInputRecord> records;
		EXPECT_EQ(RenderInputRead((folder / c.name).c_str(), &records), c.status) << c.name;
		EXPECT_EQ(records.size(), c.records) << c.name;
	}
}

} // namespace
