// The command line of wexla-render and its messages.

#include "RenderCommandParts.h"

#include <ColouringChoices.h>
#include <FractalLimits.h>
#include <Gradients.h>

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <getopt.h>
#include <string>
#include <unistd.h>

namespace {

// More threads than most machines have processors; each worker keeps a
// compressor of its own, about half a megabyte.
constexpr long kMostThreads = 256;

const char kUsage[] =
	"Usage: wexla-render [--width N] [--threads N] [--all] [--palette NAME|FILE]\n"
	"                    [--smooth] [--density X] [--shift X] INPUT.fr OUTPUT.png\n";

// A format, for the number of fractals rendered without --all.
const char kHelp[] =
	"Renders every fractal of INPUT, a fractal text file or a PNG picture that\n"
	"Wexla wrote, as a PNG picture named OUTPUT. When INPUT holds several\n"
	"fractals, they go to OUTPUT-1.png, OUTPUT-2.png, ... (OUTPUT less its\n"
	".png), numbered in the order of the text.\n"
	"\n"
	"  --width N    the picture's width in pixels, from 1 to 65536; the height\n"
	"               follows in proportion. Without it the picture has the size\n"
	"               of the fractal's view in its window.\n"
	"  --threads N  render on N threads (default: one per processor)\n"
	"  --all        render every fractal of INPUT when it holds more than %ld;\n"
	"               without it such an INPUT renders none, as the program opens\n"
	"               that many windows only when the user agrees\n"
	"  --palette NAME|FILE\n"
	"               colour with Classic (the system's table), a built-in\n"
	"               gradient or a palette file (.map or .ggr); the gradients:%s\n"
	"  --smooth     smooth colouring: continuous escape counts\n"
	"  --density X  X iterations (1 to 10000000) span one pass of the palette\n"
	"  --shift X    start the palette X of a pass further on (any number; its\n"
	"               fraction counts)\n"
	"               Without these each fractal keeps its own colouring.\n"
	"  --help       show this help and exit\n"
	"  --version    show the version and exit\n"
	"\n"
	"The picture keeps the region's top-left corner and its far corner: at\n"
	"W' pixels instead of the view's W, the pixel width is scaled by\n"
	"(W - 1) / (W' - 1).\n"
	"\n"
	"Exit status: 0 when every picture was written, 1 when the input, a\n"
	"fractal or an output failed, 2 for a bad command line, 130 when\n"
	"interrupted.\n";

enum {
	kWidthOption = 1000,
	kThreadsOption,
	kAllOption,
	kPaletteOption,
	kSmoothOption,
	kDensityOption,
	kShiftOption,
	kHelpOption,
	kVersionOption
};

const option kOptions[] = {
	{"width", required_argument, nullptr, kWidthOption},
	{"threads", required_argument, nullptr, kThreadsOption},
	{"all", no_argument, nullptr, kAllOption},
	{"palette", required_argument, nullptr, kPaletteOption},
	{"smooth", no_argument, nullptr, kSmoothOption},
	{"density", required_argument, nullptr, kDensityOption},
	{"shift", required_argument, nullptr, kShiftOption},
	{"help", no_argument, nullptr, kHelpOption},
	{"version", no_argument, nullptr, kVersionOption},
	{nullptr, 0, nullptr, 0},
};

status_t BadUsage()
{
	fprintf(stderr, "%sTry 'wexla-render --help' for more.\n", kUsage);
	return B_BAD_VALUE;
}

// A whole number from `least` to `most`, nothing else; B_BAD_VALUE, its
// message given, for any other text.
status_t ReadNumber(const char* name, const char* text, long least, long most, long* n)
{
	char* end = nullptr;
	errno = 0;
	long value = strtol(text, &end, 10);
	if (end == text || *end != '\0' || errno != 0 || value < least || value > most) {
		RenderMessage("%s: '%s' is not a whole number from %ld to %ld", name, text, least, most);
		return B_BAD_VALUE;
	}
	*n = value;
	return B_OK;
}

// A finite number from `least` to `most`, nothing else; B_BAD_VALUE, its
// message given, for any other text.
status_t ReadReal(const char* name, const char* text, double least, double most, double* x)
{
	char* end = nullptr;
	errno = 0;
	double value = strtod(text, &end);
	if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value) || value < least
		|| value > most) {
		RenderMessage("%s: '%s' is not a number from %g to %g", name, text, least, most);
		return B_BAD_VALUE;
	}
	*x = value;
	return B_OK;
}

// The built-in palettes' names, for the messages, or for the help in lines
// under its column of descriptions.
std::string PaletteNames(bool forHelp = false)
{
	std::string names = forHelp ? "" : kClassicPaletteName;
	for (long g = 0; g < BuiltInGradientCount(); g++) {
		if (forHelp)
			names += g % 6 == 0 ? "\n               " : " ";
		else
			names += ", ";
		names += BuiltInGradientName(g);
	}
	return names;
}

// Whether --palette names a built-in palette or a file, the file read;
// B_BAD_VALUE, its message given, when it names none that can be had.
status_t ReadOptionsPalette(RenderOptions* options)
{
	const char* palette = options->palette.c_str();
	Colouring trial = ClassicColouring();
	options->paletteIsFile = false;
	if (palette[0] == '\0' || ChooseNamedPalette(&trial, palette))
		return B_OK;
	if (access(palette, F_OK) != 0) {
		RenderMessage("--palette: '%s' is neither a file nor one of the built-in palettes (%s)",
			palette, PaletteNames().c_str());
		return B_BAD_VALUE;
	}
	std::string reason;
	if (!PaletteFileRead(palette, &options->paletteFile, &reason)) {
		RenderMessage("--palette: %s: %s", palette, reason.c_str());
		return B_BAD_VALUE;
	}
	options->paletteIsFile = true;
	return B_OK;
}

const char* gCommandName = "wexla-render";

} // namespace

void RenderOptionsColouring(const RenderOptions& options, Colouring* colouring)
{
	if (options.paletteIsFile)
		ChooseReadPalette(colouring, &options.paletteFile);
	else if (!options.palette.empty())
		ChooseNamedPalette(colouring, options.palette.c_str());
	if (options.densityGiven)
		SetDensity(colouring, options.density);
	if (options.shiftGiven) {
		colouring->shift = 0;
		ShiftColours(colouring, options.shift);
	}
	if (options.smooth)
		colouring->smooth = true;
}

void RenderCommandName(const char* name)
{
	gCommandName = name;
}

void RenderMessage(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	fprintf(stderr, "%s: ", gCommandName);
	vfprintf(stderr, format, args);
	fputc('\n', stderr);
	va_end(args);
}

status_t RenderOptionsRead(int argc, char** argv, RenderOptions* options)
{
	options->answered = false;
	options->width = 0;
	options->threads = 0;
	options->all = false;
	options->palette.clear();
	options->paletteIsFile = false;
	options->smooth = false;
	options->densityGiven = false;
	options->density = 0;
	options->shiftGiven = false;
	options->shift = 0;
	// 0 starts the scan anew, as 1 would not after a scan that ended
	// within a group of letters.
	optind = 0;
	int choice;
	while ((choice = getopt_long(argc, argv, "", kOptions, nullptr)) != -1) {
		long n;
		switch (choice) {
			case kWidthOption:
				if (ReadNumber("--width", optarg, 1, kExportMaxSide, &n) != B_OK)
					return BadUsage();
				options->width = n;
				break;
			case kThreadsOption:
				if (ReadNumber("--threads", optarg, 1, kMostThreads, &n) != B_OK)
					return BadUsage();
				options->threads = (int32)n;
				break;
			case kAllOption:
				options->all = true;
				break;
			case kPaletteOption:
				options->palette = optarg;
				break;
			case kSmoothOption:
				options->smooth = true;
				break;
			case kDensityOption:
				if (ReadReal("--density", optarg, kLeastDensity, kMostDensity, &options->density)
					!= B_OK)
					return BadUsage();
				options->densityGiven = true;
				break;
			case kShiftOption:
				if (ReadReal("--shift", optarg, -1e15, 1e15, &options->shift) != B_OK)
					return BadUsage();
				options->shiftGiven = true;
				break;
			case kHelpOption:
				printf("%s\n", kUsage);
				printf(kHelp, kRecordsWithoutAsking, PaletteNames(true).c_str());
				options->answered = true;
				return B_OK;
			case kVersionOption:
				printf("wexla-render %s\n", WEXLA_VERSION);
				options->answered = true;
				return B_OK;
			default:
				return BadUsage();
		}
	}
	if (argc - optind != 2) {
		RenderMessage(argc - optind < 2 ? "an input and an output are needed"
			: "only one input and one output are taken");
		return BadUsage();
	}
	options->input = argv[optind];
	options->output = argv[optind + 1];
	// A palette that cannot be had is a bad command line, found before any
	// picture is made.
	if (ReadOptionsPalette(options) != B_OK)
		return BadUsage();
	return B_OK;
}
