// Checks a screenshot of a fractal window against an independent render.
//
//   FractalCheck TEXT SCREENSHOT.ppm [MIN_MATCH]
//
// TEXT holds one fractal record as the program writes it (a saved file, or
// the clipboard's text). The region, scale, limits and form are read from it
// here with plain sscanf, rendered with the real kernel and the program's
// colour table, and compared pixel by pixel with the part of the screenshot
// where the window's fractal view lies (the window's frame from the record,
// the view from x 87 and y 20 inside it). Prints the share of equal pixels
// and exits 0 when it reaches MIN_MATCH (default 0.99).

#include <Bitmap.h>
#include <Fractal.h>
#include <FractalRender.h>
#include <HeadlessDisplay.h>
#include <ViewParameters.h>
#include <WexlaApplication.h>
#include <WindowLayout.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Record {
	long form = kMandelbrotSet;
	double top = 0, bottom = 0, left = 0, right = 0;
	long iterations = 0;
	double modulus = 0;
	double pixelWidth = 0;
	double cornerRe = 0, cornerIm = 0;
	double constantRe = 0, constantIm = 0;
};

bool ParseRecord(const std::string& text, Record* record)
{
	std::istringstream in(text);
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	size_t i = 0;
	while (i < lines.size() && lines[i].rfind("&Fractal", 0) != 0)
		i++;
	if (++i >= lines.size())
		return false;
	if (lines[i].rfind("&JuliaSet", 0) == 0)
		record->form = atol(lines[++i].c_str());
	if (sscanf(lines[++i].c_str(), "%lf %lf %lf %lf", &record->top, &record->bottom,
			&record->left, &record->right) != 4)
		return false;
	for (i++; i + 1 < lines.size(); i++) {
		const char* value = lines[i + 1].c_str();
		if (lines[i] == "&Iterations")
			record->iterations = atol(value);
		else if (lines[i] == "&Modulus")
			record->modulus = strtod(value, nullptr);
		else if (lines[i] == "&Pixel")
			record->pixelWidth = strtod(value, nullptr);
		else if (lines[i] == "&Corner" && i + 2 < lines.size()) {
			record->cornerRe = strtod(value, nullptr);
			record->cornerIm = strtod(lines[i + 2].c_str(), nullptr);
		} else if (lines[i] == "&Constant" && i + 2 < lines.size()) {
			record->constantRe = strtod(value, nullptr);
			record->constantIm = strtod(lines[i + 2].c_str(), nullptr);
		}
	}
	return record->pixelWidth > 0 && record->iterations > 0;
}

struct Picture {
	int width = 0;
	int height = 0;
	std::vector<unsigned char> rgb;
};

// The next header number of a PPM, passing over comment lines.
int HeaderNumber(std::istream& in)
{
	in >> std::ws;
	while (in.peek() == '#') {
		std::string comment;
		std::getline(in, comment);
		in >> std::ws;
	}
	int number = 0;
	in >> number;
	return number;
}

bool ReadPPM(const char* path, Picture* picture)
{
	std::ifstream in(path, std::ios::binary);
	std::string magic;
	in >> magic;
	picture->width = HeaderNumber(in);
	picture->height = HeaderNumber(in);
	int maxValue = HeaderNumber(in);
	in.get();
	if (magic != "P6" || maxValue != 255 || !in)
		return false;
	picture->rgb.resize((size_t)picture->width * picture->height * 3);
	in.read((char*)picture->rgb.data(), picture->rgb.size());
	return (bool)in;
}

// The program's start-up without its file opening: this program's own
// arguments are not fractal files to show.
class CheckApplication : public WexlaApplication {
public:
	void RefsReceived(BMessage*) override {}
};

} // namespace

int main(int argc, char** argv)
{
	if (argc < 3) {
		fprintf(stderr, "usage: %s TEXT SCREENSHOT.ppm [MIN_MATCH]\n", argv[0]);
		return 2;
	}
	double minMatch = argc > 3 ? strtod(argv[3], nullptr) : 0.99;
	std::ifstream textFile(argv[1], std::ios::binary);
	std::string text((std::istreambuf_iterator<char>(textFile)), std::istreambuf_iterator<char>());
	Record record;
	Picture screen;
	if (!ParseRecord(text, &record)) {
		fprintf(stderr, "%s: no fractal record in %s\n", argv[0], argv[1]);
		return 2;
	}
	if (!ReadPPM(argv[2], &screen)) {
		fprintf(stderr, "%s: cannot read %s as a binary PPM\n", argv[0], argv[2]);
		return 2;
	}

	// The colour table comes from the program's own start-up, on the
	// in-memory display so that nothing appears on the screen under test.
	headless::Use();
	WexlaApplication* app = new CheckApplication();

	char title[] = "check";
	Fractal* fractal = new Fractal(record.form + kFirstFormCode, title);
	fractal->MaxIterations = record.iterations;
	fractal->MaxModulus = record.modulus;
	fractal->TopLeft = {record.cornerRe, record.cornerIm};
	if (record.form != kMandelbrotSet)
		fractal->ConstantC = {record.constantRe, record.constantIm};
	BRect bounds(0, 0, (float)(record.right - record.left - kInfoBarWidth),
		(float)(record.bottom - record.top - kMenuBarHeight));
	BBitmap* bitmap = new BBitmap(bounds, B_RGB32);
	ViewParameters view;
	ViewParametersFromFractal(fractal, record.pixelWidth, &view);
	FractalData job;
	FillFractalData(&job, &view, bitmap);
	for (long start = 0; start < kRenderWorkers; start++) {
		FractalData rows = job;
		rows.start = start;
		RenderFractalRows(&rows, app->GGColours, BestKernelPath());
	}

	int width = (int)bounds.Width() + 1;
	int height = (int)bounds.Height() + 1;
	int originX = (int)record.left + kInfoBarWidth;
	int originY = (int)record.top + kMenuBarHeight;
	const uint8* bits = (const uint8*)bitmap->Bits();
	long equal = 0;
	long compared = 0;
	int missLeft = width, missTop = height, missRight = -1, missBottom = -1;
	for (int y = 0; y < height; y++) {
		for (int x = 0; x < width; x++) {
			int sx = originX + x;
			int sy = originY + y;
			if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height)
				continue;
			const uint8* expected = bits + y * bitmap->BytesPerRow() + 4 * x;
			const unsigned char* seen = &screen.rgb[((size_t)sy * screen.width + sx) * 3];
			compared++;
			if (seen[0] == expected[2] && seen[1] == expected[1] && seen[2] == expected[0]) {
				equal++;
				continue;
			}
			missLeft = std::min(missLeft, x);
			missRight = std::max(missRight, x);
			missTop = std::min(missTop, y);
			missBottom = std::max(missBottom, y);
		}
	}
	double share = compared > 0 ? (double)equal / (double)(width * height) : 0;
	printf("%ld of %d pixels match (%.4f) for the %d x %d view at (%d, %d)\n", equal,
		width * height, share, width, height, originX, originY);
	if (missRight >= 0)
		printf("differences within view columns %d..%d, rows %d..%d\n", missLeft, missRight,
			missTop, missBottom);

	delete bitmap;
	delete fractal;
	app->PostMessage(B_QUIT_REQUESTED);
	app->Run();
	delete app;
	return share >= minMatch ? 0 : 1;
}
