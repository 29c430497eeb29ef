// Draws the scalable icon as vector shapes: the Mandelbrot set's main
// cardioid and its period-2 disc, on the bands of escape counts coloured as
// the program colours them. Each band ends at the curve where the orbit of 0
// first stays inside the escape modulus for one step more.
//
//   IconShapes LEFT TOP EXTENT >org.wexla.Wexla.svg
//
// LEFT and TOP are the real and imaginary parts of the icon's top-left
// corner, EXTENT the width (and height) of the square region it shows.

#include <Fractal.h>
#include <FractalRender.h>
#include <Geometry.h>
#include <HeadlessDisplay.h>
#include <WexlaApplication.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kSide = 256;	// the icon's side in SVG units
constexpr long kBands = 13;		// escape counts drawn as bands of their own
constexpr int kRays = 360;		// points on each band's outline
constexpr double kPi = 3.14159265358979323846;

struct Region {
	double left;
	double top;
	double extent;
};

struct Point {
	double x;
	double y;
};

Point ToIcon(const Region& region, double re, double im)
{
	return {(re - region.left) / region.extent * kSide, (region.top - im) / region.extent * kSide};
}

// Whether the orbit of 0 under Z² + c stays below the modulus (a squared
// radius, as the kernel compares it) for `steps` steps, which gives c an
// escape count above `steps`.
bool StaysInside(Complex c, long steps, double modulus)
{
	Complex z = {0, 0};
	for (long n = 0; n < steps; n++) {
		Complex square;
		ComplexMultiply(&z, &z, &square);
		ComplexAdd(&square, &c, &z);
		if (!(ComplexModulus(&z) < modulus))
			return false;
	}
	return true;
}

// The outermost point, seen from `centre` along `angle`, of the points
// whose count is above `steps`.
Complex OutlinePoint(Complex centre, double angle, long steps, double modulus)
{
	const double step = 0.004, reach = 3.5;
	Complex direction = {cos(angle), sin(angle)};
	auto at = [&](double r) {
		return Complex{centre.real + r * direction.real, centre.imag + r * direction.imag};
	};
	double inside = 0;
	for (double r = step; r < reach; r += step) {
		if (StaysInside(at(r), steps, modulus))
			inside = r;
	}
	double outside = inside + step;
	for (int i = 0; i < 40; i++) {
		double middle = (inside + outside) / 2;
		if (StaysInside(at(middle), steps, modulus))
			inside = middle;
		else
			outside = middle;
	}
	return at(inside);
}

std::string PathData(const std::vector<Point>& points)
{
	std::string d;
	char piece[48];
	for (size_t i = 0; i < points.size(); i++) {
		snprintf(piece, sizeof(piece), "%s%.2f,%.2f", i == 0 ? "M" : " ", points[i].x, points[i].y);
		d += piece;
	}
	return d + "Z";
}

std::string Colour(long count, long maxIterations, const rgb_color* colours)
{
	uint8 pixel[4];
	StoreFractalPixel(pixel, count, maxIterations, colours);
	char text[8];
	snprintf(text, sizeof(text), "#%02x%02x%02x", pixel[2], pixel[1], pixel[0]);
	return text;
}

void PrintBand(const Region& region, long steps, double modulus, const std::string& colour)
{
	const Complex centre = {-0.5, 0};
	std::vector<Point> outline;
	for (int i = 0; i < kRays; i++) {
		Complex c = OutlinePoint(centre, 2 * kPi * i / kRays, steps, modulus);
		outline.push_back(ToIcon(region, c.real, c.imag));
	}
	printf("  <path fill=\"%s\" d=\"%s\"/>\n", colour.c_str(), PathData(outline).c_str());
}

// The main cardioid, c = e^{it}/2 - e^{2it}/4, and the disc of the points
// of period 2, centre -1 and radius 1/4: the set's two largest parts.
void PrintSet(const Region& region)
{
	std::vector<Point> cardioid;
	for (int i = 0; i < kRays; i++) {
		double t = 2 * kPi * i / kRays;
		cardioid.push_back(ToIcon(region, cos(t) / 2 - cos(2 * t) / 4, sin(t) / 2 - sin(2 * t) / 4));
	}
	printf("  <path fill=\"#000000\" d=\"%s\"/>\n", PathData(cardioid).c_str());
	Point centre = ToIcon(region, -1, 0);
	printf("  <circle fill=\"#000000\" cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\"/>\n", centre.x, centre.y,
		0.25 / region.extent * kSide);
}

// The program's start-up without its file opening: the arguments here are
// numbers, not fractal files.
class ColourApplication : public WexlaApplication {
public:
	void RefsReceived(BMessage*) override {}
};

} // namespace

int main(int argc, char** argv)
{
	if (argc != 4) {
		fprintf(stderr, "usage: %s LEFT TOP EXTENT\n", argv[0]);
		return 2;
	}
	Region region = {strtod(argv[1], nullptr), strtod(argv[2], nullptr), strtod(argv[3], nullptr)};

	// The colour table comes from the program's own start-up, on the
	// in-memory display.
	headless::Use();
	WexlaApplication* app = new ColourApplication();
	char title[] = "icon";
	Fractal mandelbrot(3001, title);

	printf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
		   "viewBox=\"0 0 %.0f %.0f\">\n", kSide, kSide, kSide, kSide);
	printf("  <title>Wexla</title>\n");
	printf("  <rect fill=\"%s\" width=\"%.0f\" height=\"%.0f\"/>\n",
		Colour(1, mandelbrot.MaxIterations, app->GGColours).c_str(), kSide, kSide);
	for (long steps = 1; steps <= kBands; steps++)
		PrintBand(region, steps, mandelbrot.MaxModulus,
			Colour(steps + 1, mandelbrot.MaxIterations, app->GGColours));
	PrintSet(region);
	printf("</svg>\n");

	app->PostMessage(B_QUIT_REQUESTED);
	app->Run();
	delete app;
	return 0;
}
