#ifndef BENCH_SCENES_H
#define BENCH_SCENES_H

// The scenes the kernel is measured on, at 1920 x 1080 pixels.

#include <Fractal.h>

namespace bench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Scene {
	const char* name;
	const char* title;	// as the tables name it
	long form;
	// Either a centre and a width, or (width 0) the form's default region.
	double centreReal, centreImag, width;
	long iterations;	// 0: the form's default
};

const Scene kScenes[] = {
	{"a_mandelbrot_full", "(a) full view, 1000 it", 3001, 0.0, 0.0, 4.0, 1000},
	{"b_mandelbrot_deep", "(b) deep view, 1000 it", 3001, -0.7436447860, 0.1318252536, 3e-5, 1000},
	{"c_mandelbrot_inside", "(c) inside, 300 it", 3001, -0.1, 0.0, 0.2, 300},
	{"d_julia_z2_c", "(d) form 3002 defaults", 3002, 0, 0, 0, 0},
	{"e_julia_z2_c_over_z", "(e) form 3003 defaults", 3003, 0, 0, 0, 0},
	{"f_julia_c_over_sin", "(f) form 3013 defaults", 3013, 0, 0, 0, 0},
};

// The scene's fractal, with its pixel width in *pixelWidth. The caller
// deletes it.
inline Fractal* MakeSceneFractal(const Scene& scene, double* pixelWidth)
{
	static char title[] = "bench";
	Fractal* f = new Fractal(scene.form, title);
	if (scene.width > 0) {
		*pixelWidth = scene.width / kWidth;
		f->TopLeft.real = scene.centreReal - *pixelWidth * kWidth / 2;
		f->TopLeft.imag = scene.centreImag + *pixelWidth * kHeight / 2;
	} else {
		*pixelWidth = (f->BotRight.real - f->TopLeft.real) / kWidth;
	}
	if (scene.iterations > 0)
		f->MaxIterations = scene.iterations;
	return f;
}

} // namespace bench

#endif
