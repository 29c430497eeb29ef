// The fractal texts of the format's two worked examples: a Mandelbrot set
// with the default region, and a zoomed Julia set of form 3.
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

#endif
