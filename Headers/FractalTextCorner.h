#ifndef FRACTAL_TEXT_CORNER_H
#define FRACTAL_TEXT_CORNER_H

// A part of the precise corner and its line of fractal text (and, for Go
// To..., a precise value's digits). The reader and
// the writer share one rule: of the lines it could write, the writer takes
// one that the reader reads back to the same place, to a small fraction of
// a pixel, and that it would write again from what was read.

#include <mpfr.h>

#include <string>

// The pixel width whose digits are `number` and whose double *pixelWidth
// (strtod's) was read from them, with its scale (WidePixelWidth.h): a width
// that a normal double holds is that double, as it always was; a smaller
// one is read again in long double, whose exponent reaches far below the
// doubles', and scaled. The text reader and Go To... read widths so.
void ScalePixelWidthRead(const std::string& number, double* pixelWidth, long* scale);

// Reads a part of the corner from `number`, the characters of its line that
// strtod converts, at the pixel width read before it (pixelWidth scaled by
// 2^scale, WidePixelWidth.h). `precise` gets the
// number to as many bits as the pixel width asks for, and as its digits ask
// for up to what the deepest pixel width would; *x is its nearest double.
// A number of no more significant digits than a double holds (seventeen)
// whose double holds it to a small fraction of a pixel is that double.
void CornerPartRead(const std::string& number, double pixelWidth, long scale, double* x,
	mpfr_t precise);

// The line, final line feed included, of a part of the corner: `precise`,
// whose nearest double is x (a value that does not round to x stands for x
// alone), for a reader that reads the pixel width as pixelWidth. A double's
// line is in `usualFormat` when that reads back within `tolerance` of it,
// else in seventeen digits; deeper, and for a part that is no double, its
// digits down to a place far below the pixel width (or the usual line when
// it reads back as the very value they give), and *digits is set.
std::string CornerPartLine(double x, mpfr_srcptr precise, double pixelWidth, long scale,
	const char* usualFormat, double tolerance, bool* digits);

// The value in decimal with every digit its precision holds (to the decimal
// place of its last bit), in the reader's form: fixed-point for exponents
// from -5 to 20, else with an exponent.
std::string PreciseDecimalText(mpfr_srcptr value);

#endif
