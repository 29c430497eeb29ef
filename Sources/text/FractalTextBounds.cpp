// Whether a window can show the values a record holds, and when it cannot,
// which value and its bound, in the words the user is told.

#include <FractalText.h>

#include <FractalForms.h>
#include <FractalLimits.h>
#include <WindowLayout.h>
#include <TextFormat.h>

#include <cmath>
#include <cstdlib>

namespace {

// The shortest digits that read back as x.
std::string Number(double x)
{
	if (std::isnan(x))
		return "nan";
	if (std::isinf(x))
		return x < 0 ? "-inf" : "inf";
	for (int digits = 1; digits < 17; digits++) {
		std::string text = FormatText("%.*g", digits, x);
		if (strtod(text.c_str(), nullptr) == x)
			return text;
	}
	return FormatText("%.17g", x);
}

bool ScreenCoordinateFits(float x)
{
	return x >= -kMaxScreenCoordinate && x <= kMaxScreenCoordinate;
}

// The side of a window counts its pixels, both edges included; the fractal
// view beside the information bar (or below the menu bar) needs one.
std::string SideRefusal(const char* side, float extent, long barSide)
{
	double pixels = (double)extent + 1;
	if (pixels > kMaxWindowSide)
		return FormatText("the window's %s of %.0f pixels is above %ld", side, pixels,
			kMaxWindowSide);
	if (pixels < barSide + 2)
		return FormatText("the window's %s of %.0f pixels is below %ld", side, pixels,
			barSide + 2);
	return std::string();
}

// A window the desktop can make at that place, whose fractal view has at
// least one pixel and no more than its memory allows.
std::string FrameRefusal(BRect frame)
{
	const float sides[] = {frame.top, frame.bottom, frame.left, frame.right};
	const char* const names[] = {"top", "bottom", "left", "right"};
	for (int k = 0; k < 4; k++) {
		if (!ScreenCoordinateFits(sides[k]))
			return FormatText("the frame's %s %.0f is beyond ±%ld", names[k], (double)sides[k],
				kMaxScreenCoordinate);
	}
	std::string refusal = SideRefusal("width", frame.Width(), kInfoBarWidth);
	if (refusal.empty())
		refusal = SideRefusal("height", frame.Height(), kMenuBarHeight);
	double w = (double)frame.Width() - kInfoBarWidth;
	double h = (double)frame.Height() - kMenuBarHeight;
	if (refusal.empty() && w * h > kMaxViewPixels)
		refusal = FormatText("the fractal view of %.0f by %.0f pixels is above %.0f pixels", w, h,
			kMaxViewPixels);
	return refusal;
}

std::string FiniteRefusal(const char* what, double x)
{
	return std::isfinite(x) ? std::string() : std::string(what) + " " + Number(x)
		+ " is not a finite number";
}

std::string CoordinateRefusal(const char* what, double x)
{
	if (CoordinateFits(x))
		return std::string();
	if (std::isnan(x))
		return std::string(what) + " nan is not a number";
	return std::string(what) + " " + Number(x) + " is beyond ±" + Number(kMaxCoordinate);
}

// The shortest digits that read back as the width pixelWidth * 2^scale.
std::string WideNumber(double pixelWidth, long scale)
{
	return scale == 0 ? Number(pixelWidth)
		: WidePixelWidthText("%.*Lg", 1, 17, pixelWidth, scale);
}

std::string PixelWidthRefusal(double pixelWidth, long scale)
{
	if (PixelWidthFits(pixelWidth, scale))
		return std::string();
	if (std::isnan(pixelWidth))
		return "the pixel width nan is not a number";
	std::string number = WideNumber(pixelWidth, scale);
	if (WidePixelWidth(pixelWidth, scale) < RoundedPixelWidth(kMinPixelWidth)
		|| !(pixelWidth >= DBL_MIN))
		return "the pixel width " + number + " is below " + FormatText("%.4Lg", kMinPixelWidth);
	return "the pixel width " + number + " is above " + Number(kMaxPixelWidth);
}

std::string CountRefusal(const FractalText* theText)
{
	long n = theText->view.MaxIterations;
	if (n < 0)
		return FormatText("the iteration limit %ld is below 0", n);
	if (n > kMaxIterations)
		return FormatText("the iteration limit %ld is above %ld", n, kMaxIterations);
	if (!ZoomCountFits(theText->NZooms))
		return FormatText("the zoom count %ld is beyond ±%ld", theText->NZooms, kMaxZoomCount);
	return std::string();
}

std::string ConstantRefusal(const ViewParameters* view)
{
	if (view->FractalID == kMandelbrotSet)
		return std::string();
	std::string refusal = FiniteRefusal("the constant's real part", view->ConstantC.real);
	return refusal.empty() ? FiniteRefusal("the constant's imaginary part", view->ConstantC.imag)
		: refusal;
}

} // namespace

// A known form, a frame the desktop can make, a bounded render, and a
// region and scale within the bounds of every window.
std::string FractalTextRefusal(const FractalText* theText)
{
	const ViewParameters* view = &theText->view;
	if (FormOf(view->FractalID) == nullptr)
		return FormatText("the form %ld is not one of 0 to %ld", view->FractalID, kFormCount - 1);
	const std::string refusals[] = {FrameRefusal(theText->frame), CountRefusal(theText),
		FiniteRefusal("the modulus", view->radius),
		PixelWidthRefusal(view->PixelWidth, view->PixelScale),
		CoordinateRefusal("the corner's real part", view->TopLeft.real),
		CoordinateRefusal("the corner's imaginary part", view->TopLeft.imag),
		ConstantRefusal(view)};
	for (const std::string& refusal : refusals) {
		if (!refusal.empty())
			return refusal;
	}
	return std::string();
}
