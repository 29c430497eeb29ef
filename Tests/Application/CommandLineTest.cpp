// The command line's options, and the word for each named file that is not
// there, before the application starts.

#include <CommandLine.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Outcome {
	bool ends;
	int status;
	std::string out;
	std::string err;
};

std::string Contents(FILE* file)
{
	std::string text;
	rewind(file);
	for (int c; (c = fgetc(file)) != EOF;)
		text += (char)c;
	fclose(file);
	return text;
}

Outcome Handle(std::vector<std::string> arguments)
{
	arguments.insert(arguments.begin(), "wexla");
	std::vector<char*> argv;
	for (std::string& argument : arguments)
		argv.push_back(argument.data());
	argv.push_back(nullptr);
	FILE* out = tmpfile();
	FILE* err = tmpfile();
	Outcome outcome;
	outcome.status = -1;
	outcome.ends = HandleCommandLine((int)arguments.size(), argv.data(), out, err, &outcome.status);
	outcome.out = Contents(out);
	outcome.err = Contents(err);
	return outcome;
}

// A folder holding one fractal file, and the test working in it.
class CommandLine : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_NE(mkdtemp(fFolder), nullptr);
		ASSERT_NE(getcwd(fOld, sizeof(fOld)), nullptr);
		ASSERT_EQ(chdir(fFolder), 0);
		FILE* file = fopen("here.fr", "w");
		ASSERT_NE(file, nullptr);
		fclose(file);
	}

	void TearDown() override
	{
		unlink("here.fr");
		ASSERT_EQ(chdir(fOld), 0);
		rmdir(fFolder);
	}

	char fFolder[32] = "/tmp/wexla-args-XXXXXX";
	char fOld[4096];
};

TEST_F(CommandLine, HelpAndVersionPrintAndEndWithSuccess)
{
	for (const char* option : {"--help", "-h"}) {
		Outcome help = Handle({"here.fr", option, "--bogus"});
		EXPECT_TRUE(help.ends) << option;
		EXPECT_EQ(help.status, 0) << option;
		EXPECT_EQ(help.out.rfind("Usage: wexla", 0), 0u) << help.out;
		EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
		EXPECT_EQ(help.err, "") << option;
	}
	Outcome version = Handle({"--version"});
	EXPECT_TRUE(version.ends);
	EXPECT_EQ(version.status, 0);
	EXPECT_EQ(version.out, std::string("wexla ") + WEXLA_VERSION + "\n");
	EXPECT_EQ(version.err, "");
}

TEST_F(CommandLine, AnUnknownOptionGivesTheUsageOnErrorAndStatusTwo)
{
	for (const char* option : {"--bogus", "-x", "--helpme", "--version=2"}) {
		Outcome outcome = Handle({"here.fr", option, "--help"});
		EXPECT_TRUE(outcome.ends) << option;
		EXPECT_EQ(outcome.status, 2) << option;
		EXPECT_EQ(outcome.out, "") << option;
		EXPECT_EQ(outcome.err.rfind(std::string("wexla: unknown option '") + option + "'\nUsage: wexla", 0),
			0u) << outcome.err;
	}
}

TEST_F(CommandLine, MissingFilesAreNamedAndTheProgramStarts)
{
	Outcome outcome = Handle({"gone.fr", "here.fr", "nowhere/else.fr"});
	EXPECT_FALSE(outcome.ends);
	EXPECT_EQ(outcome.out, "");
	EXPECT_EQ(outcome.err,
		"wexla: gone.fr: No such file or directory\n"
		"wexla: nowhere/else.fr: No such file or directory\n");

	Outcome present = Handle({"here.fr", "-", "--", "here.fr"});
	EXPECT_FALSE(present.ends);
	EXPECT_EQ(present.err, "wexla: -: No such file or directory\n");
}

TEST_F(CommandLine, AfterADoubleDashEveryArgumentIsAFile)
{
	Outcome outcome = Handle({"--", "--help", "-x", "--"});
	EXPECT_FALSE(outcome.ends);
	EXPECT_EQ(outcome.out, "");
	EXPECT_EQ(outcome.err,
		"wexla: --help: No such file or directory\n"
		"wexla: -x: No such file or directory\n"
		"wexla: --: No such file or directory\n");
}

} // namespace

namespace {

// The files a second start hands on: every argument but the "--", made
// absolute from the current folder.
TEST(CommandLineFiles, AreTheArgumentsButTheEndOfOptionsMadeAbsolute)
{
	char* current = getcwd(nullptr, 0);
	std::string folder = current;
	free(current);
	std::vector<std::string> arguments = {"wexla", "a.fr", "/x/b.fr", "--", "-c.fr", "--"};
	std::vector<char*> argv;
	for (std::string& argument : arguments)
		argv.push_back(argument.data());
	EXPECT_EQ(CommandLineFiles((int)argv.size(), argv.data()),
		(std::vector<std::string>{folder + "/a.fr", "/x/b.fr", folder + "/-c.fr", folder + "/--"}));
}

} // namespace
