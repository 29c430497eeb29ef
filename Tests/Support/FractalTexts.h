// The fractal texts of the format's two worked examples (a Mandelbrot set
// with the default region, and a zoomed Julia set of form 3), and small
// Mandelbrot records placed where a test needs them.
#ifndef TESTS_SUPPORT_FRACTAL_TEXTS_H
#define TESTS_SUPPORT_FRACTAL_TEXTS_H

#include <string>

inline const std::string kExample1 =
	"$\n&Fractal\n&Mandelbrot\n80 500 100 587\n&Iterations\n50\n&Zooms\n0\n&Modulus\n5.000\n"
	"&Pixel\n0.0100000000\n&Corner\n-2.0000000000\n2.0000000000\n";
inline const std::string kExample2 =
	"$\n&Fractal\n&JuliaSet\n3\n60 560 40 727\n&Iterations\n177\n&Zooms\n3\n&Modulus\n5.000\n"
	"&Pixel\n4.5000000000e-07\n&Corner\n-0.2024500000\n-0.1320000000\n"
	"&Constant\n0.1000000000\n0.0600000000\n";

// A Mandelbrot record with the default corner whose window has its top-left
// corner at (left, top) and a fractal view of 20 x 20, cheap to render.
inline std::string SmallMandelbrot(int left, int top)
{
	return "$\n&Fractal\n&Mandelbrot\n" + std::to_string(top) + " " + std::to_string(top + 40)
		+ " " + std::to_string(left) + " " + std::to_string(left + 107)
		+ "\n&Iterations\n50\n&Zooms\n0\n&Modulus\n5.000\n&Pixel\n0.0100000000\n"
		  "&Corner\n-2.0000000000\n2.0000000000\n";
}

#endif
