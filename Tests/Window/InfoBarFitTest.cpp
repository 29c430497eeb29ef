// The information bar's texts fit their places: on the screen, no text of
// the bar reaches the right edge of its field, or the bar's own edge, for
// the Mandelbrot set and a Julia form, at the first frame and deep in.

#include <WindowTesting.h>

#include <cmath>

using namespace window_testing;

namespace {

::testing::Environment* const gDesktop
	= ::testing::AddGlobalTestEnvironment(new ApplicationDesktop);

const char* const kValueFields[] = {"left", "top", "right", "bottom", "centreRe", "centreIm",
	"pixel", "iter", "modulus", "realC", "imagC", "realD", "imagD"};
// Baselines of the bar's own texts: title, map and labels.
const float kBarBaselines[] = {12, 26, 44, 120, 165, 196, 226, 256, 300};
// Ink within this many pixels of a place's right edge counts as running
// into it: the widest texts leave three.
constexpr int kMargin = 3;

bool IsInk(rgb_color c)
{
	return c.red + c.green + c.blue < 400;
}

// The pixels of the columns [right - kMargin + 1, right] of the window rows
// [top, bottom] that hold ink, as text for the failure message; empty when
// there are none. Rows below the window's bottom are not shown.
std::string InkAtRightEdge(const headless::Image& image, int right, int top, int bottom)
{
	std::string found;
	for (int y = top; y <= std::min(bottom, image.height - 1); y++) {
		for (int x = right - kMargin + 1; x <= right; x++) {
			if (IsInk(image.At(x, y)))
				found += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
		}
	}
	return found;
}

// Moves the region's centre to the point and zooms in by the steps, as the
// menu's Zoom In does.
void ZoomInAt(FractalWindow* window, Complex centre, long steps)
{
	Locked(window, [&] {
		Fractal* f = window->itsFractal;
		double dx = centre.real - (f->TopLeft.real + f->BotRight.real) * 0.5;
		double dy = centre.imag - (f->TopLeft.imag + f->BotRight.imag) * 0.5;
		f->TopLeft.real += dx;
		f->BotRight.real += dx;
		f->TopLeft.imag += dy;
		f->BotRight.imag += dy;
		f->ZoomFractal(steps, std::pow(0.6, (double)steps));
		f->itsView->DrawCentre();
	});
}

void ExpectTextsFit(FractalWindow* window, const char* what)
{
	ASSERT_TRUE(headless::Sync(window));
	headless::Image image = headless::Capture(window);
	ASSERT_FALSE(image.IsEmpty());
	Locked(window, [&] {
		BView* bar = window->FindView("InfoBarView");
		ASSERT_NE(bar, nullptr);
		BRect barFrame = bar->Frame();
		for (const char* name : kValueFields) {
			BView* field = window->FindView(name);
			if (field == nullptr)
				continue;
			BRect frame = field->Frame().OffsetByCopy(barFrame.left, barFrame.top);
			EXPECT_EQ(InkAtRightEdge(image, (int)frame.right, (int)frame.top, (int)frame.bottom), "")
				<< what << ": \"" << Text(field) << "\" in " << name;
		}
		// The bar's vertical line takes its last two columns.
		int edge = (int)barFrame.right - 2;
		for (float baseline : kBarBaselines) {
			int y = (int)(barFrame.top + baseline);
			EXPECT_EQ(InkAtRightEdge(image, edge, y - 10, y + 2), "")
				<< what << ": the bar's text at baseline " << baseline;
		}
	});
}

TEST(InfoBarFit, MandelbrotTextsFitAtTheFirstFrameAndDeepIn)
{
	FractalWindow* window = OpenFractalWindow(3001, "Mandelbrot");
	ExpectTextsFit(window, "first frame");
	ZoomInAt(window, Complex{-0.74364389, 0.13182590}, 20);
	ExpectTextsFit(window, "deep in");
	CloseFractalWindow(window);
}

// Form 10 has the widest map text; negative values are the widest numbers.
TEST(InfoBarFit, JuliaTextsFitAtTheFirstFrameAndDeepIn)
{
	FractalWindow* window = OpenFractalWindow(3011, "Julia Set");
	ExpectTextsFit(window, "first frame");
	Locked(window, [&] {
		Fractal* f = window->itsFractal;
		f->ConstantC = Complex{-1.65432100, -1.87654321};
		f->ConstantD = Complex{-1.80000000, -1.10000000};
		f->MaxModulus = 17.5;
		f->itsView->DrawConstantC();
		f->itsView->DrawConstantD();
		f->itsView->DrawModulus();
	});
	ZoomInAt(window, Complex{-1.23456789, -0.98765432}, 20);
	ExpectTextsFit(window, "deep in");
	CloseFractalWindow(window);
}

} // namespace
