// The command line's options and the check of the files it names.

#include <CommandLine.h>

#include <SupportDefs.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

const char kUsage[] = "Usage: wexla [--help] [--version] [FILE.fr]...\n";

const char kHelp[] =
	"Explore the Mandelbrot set and fourteen Julia sets, each fractal in a window\n"
	"of its own. Every FILE is a fractal saved as text (.fr), or a PNG picture that\n"
	"Wexla exported, and opens in windows of its own; with no FILE only the main\n"
	"window appears.\n"
	"\n"
	"  -h, --help     print this help and exit\n"
	"      --version  print the version and exit\n"
	"      --         end the options: every later argument is a FILE\n"
	"\n"
	"Wexla needs a desktop (X11 or Wayland). The manual: man wexla\n";

bool IsOption(const char* argument)
{
	return argument[0] == '-' && argument[1] != '\0';
}

// Reads the options ahead of the files: B_OK with *end the index of the
// first argument after them, and *answered set when the help or the version
// was asked for and printed; B_BAD_VALUE for an option the program does not
// know, the usage given on `err`.
status_t ReadOptions(int argc, char** argv, FILE* out, FILE* err, bool* answered, int* end)
{
	*answered = false;
	*end = argc;
	for (int i = 1; i < argc; i++) {
		const char* argument = argv[i];
		if (strcmp(argument, "--") == 0) {
			*end = i + 1;
			return B_OK;
		}
		if (!IsOption(argument))
			continue;
		if (strcmp(argument, "--help") == 0 || strcmp(argument, "-h") == 0) {
			fprintf(out, "%s\n%s", kUsage, kHelp);
		} else if (strcmp(argument, "--version") == 0) {
			fprintf(out, "wexla %s\n", WEXLA_VERSION);
		} else {
			fprintf(err, "wexla: unknown option '%s'\n%sTry 'wexla --help' for more.\n",
				argument, kUsage);
			return B_BAD_VALUE;
		}
		*answered = true;
		return B_OK;
	}
	return B_OK;
}

// Whether argument i names a file: every argument after the "--" that ends
// the options at `end`, and before it those that are not options.
bool IsFile(char** argv, int i, int end)
{
	return i >= end || !(IsOption(argv[i]) || strcmp(argv[i], "--") == 0);
}

void ReportFile(const char* name, FILE* err)
{
	struct stat info;
	if (stat(name, &info) != 0)
		fprintf(err, "wexla: %s: %s\n", name, strerror(errno));
}

} // namespace

bool HandleCommandLine(int argc, char** argv, FILE* out, FILE* err, int* status)
{
	bool answered;
	int end;
	if (ReadOptions(argc, argv, out, err, &answered, &end) != B_OK) {
		*status = 2;
		return true;
	}
	if (answered) {
		*status = 0;
		return true;
	}
	for (int i = 1; i < argc; i++) {
		if (IsFile(argv, i, end))
			ReportFile(argv[i], err);
	}
	return false;
}

std::vector<std::string> CommandLineFiles(int argc, char** argv)
{
	int end = argc;
	for (int i = 1; i < argc && end == argc; i++) {
		if (strcmp(argv[i], "--") == 0)
			end = i + 1;
	}
	std::string folder;
	if (char* current = getcwd(nullptr, 0)) {
		folder = current;
		free(current);
	}
	std::vector<std::string> files;
	for (int i = 1; i < argc; i++) {
		if (IsFile(argv, i, end))
			files.push_back(argv[i][0] == '/' ? argv[i] : folder + "/" + argv[i]);
	}
	return files;
}
