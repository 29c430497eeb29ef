// The deep numbers: records of random precise regions, read, written and
// read again, by wexla-render's writer (the record as read) and a window's
// (the fractal the record makes).

#include "RecordBytes.h"
#include "TextChecks.h"

#include <CharBuffer.h>
#include <Fractal.h>
#include <FractalForms.h>
#include <FractalLimits.h>
#include <FractalText.h>
#include <WindowLayout.h>
#include <TextFormat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace text_checks {

namespace {

// How far the reopened region may lie from the one read, in its pixels.
constexpr double kMostPixelsApart = 0.01;

// A first digit other than 0 and count - 1 more.
std::string Digits(Bytes* bytes, long count)
{
	std::string digits(1, (char)('1' + bytes->Take(1) % 9));
	for (long k = 1; k < count; k++)
		digits += (char)('0' + bytes->Take(1) % 10);
	return digits;
}

// 0.digits x 10^exponent without an exponent.
std::string FixedPoint(const std::string& digits, long exponent)
{
	long count = (long)digits.size();
	if (exponent <= 0)
		return "0." + std::string(-exponent, '0') + digits;
	if (exponent >= count)
		return digits + std::string(exponent - count, '0');
	return digits.substr(0, exponent) + "." + digits.substr(exponent);
}

// A number of magnitude below 10^exponent with digits short or long, some
// zeros after them, written as a person or another program might.
std::string Number(Bytes* bytes, long exponent)
{
	std::string sign = bytes->Take(1) % 2 != 0 ? "-" : "";
	long longest = bytes->Take(1) % 4 == 0 ? 160 : 20;
	std::string digits = Digits(bytes, 1 + (long)(bytes->Take(1) % longest));
	if (bytes->Take(1) % 3 == 0)
		digits += std::string(bytes->Take(1) % 8, '0');
	long count = (long)digits.size();
	switch (bytes->Take(1) % 4) {
		case 0:
			if (exponent > -40 && exponent < 60)
				return sign + FixedPoint(digits, exponent);
			[[fallthrough]];
		case 1:
			return sign + digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + "e"
				+ std::to_string(exponent - 1);
		case 2:
			return sign + digits + "e" + std::to_string(exponent - count);
		default: {
			long zeros = (long)(bytes->Take(1) % 30);
			return sign + "0." + std::string(zeros, '0') + digits + "e"
				+ std::to_string(exponent + zeros);
		}
	}
}

// A part of the corner at a pixel width of about 10^pixelExponent: from a
// few pixels to about three hundred digits of them from 0, a zero, or a
// number whose exponent goes beyond any long.
std::string CornerPart(Bytes* bytes, long pixelExponent)
{
	static const char* const zeros[] = {"0", "-0", "0.0000000000", "-0.0000000000", "0e-7"};
	static const char* const hugeExponents[] = {"99999999999999999999", "9223372036854775807",
		"9223372036854775808", "4611686018427387904"};
	switch (bytes->Take(1) % 16) {
		case 0:
			return zeros[bytes->Take(1) % 5];
		case 1:
			return (bytes->Take(1) % 2 != 0 ? "-0." : "0.")
				+ std::string(bytes->Take(1) % 40, '0') + Digits(bytes, 1 + bytes->Take(1) % 30)
				+ "e-" + hugeExponents[bytes->Take(1) % 4];
		default: {
			long exponent = std::clamp(pixelExponent + bytes->Between(-2, 320), -330L, 300L);
			return Number(bytes, exponent);
		}
	}
}

std::string RecordText(Bytes* bytes)
{
	long form = bytes->Between(0, kFormCount - 1);
	BRect frame = Frame(bytes);
	double pixelWidth = bytes->PixelWidth();
	long pixelExponent = (long)std::floor(std::log10(pixelWidth));
	std::string header = form == kMandelbrotSet ? std::string("&Mandelbrot\n")
		: FormatText("&JuliaSet\n%ld\n", form);
	std::string text = "$\n&Fractal\n" + header
		+ FormatText("%.0f %.0f %.0f %.0f\n", (double)frame.top, (double)frame.bottom,
			(double)frame.left, (double)frame.right)
		+ FormatText("&Iterations\n%ld\n&Zooms\n%ld\n&Modulus\n5.000\n&Pixel\n%.*g\n",
			bytes->Between(0, 1000), bytes->Between(-1000, 1000), (int)bytes->Between(1, 17),
			pixelWidth);
	text += "&Corner\n" + CornerPart(bytes, pixelExponent) + "\n"
		+ CornerPart(bytes, pixelExponent) + "\n";
	if (form != kMandelbrotSet)
		text += "&Constant\n" + Number(bytes, bytes->Between(-5, 1)) + "\n"
			+ Number(bytes, bytes->Between(-5, 1)) + "\n";
	return text;
}

// The one record of the text, when the reader takes it.
bool ReadRecord(const std::string& text, FractalText* theText)
{
	char* array = new char[text.size() + 1];
	memcpy(array, text.c_str(), text.size() + 1);
	CharBuffer theBuffer(array, (long)text.size() + 1);
	long records = 0;
	bool read = false;
	WalkFractalText(&theBuffer, [&](CharBuffer* b) {
		if (records++ == 0)
			read = FractalTextRead(b, theText);
	});
	return read && records == 1;
}

std::string RecordWritten(FractalText theText)
{
	CharBuffer b(160);
	FractalTextWrite(&theText, &b);
	return std::string(b.theData, b.size);
}

// What the window that the record opens writes, its view fitted to its
// frame at the record's pixel width.
std::string WindowWritten(FractalText theText)
{
	char theTitle[16];
	strcpy(theTitle, FractalTextTitle(&theText));
	std::unique_ptr<Fractal> f(FractalTextNewFractal(&theText, theTitle));
	double pixelWidth = theText.view.PixelWidth;
	f->SettleRegion(pixelWidth);
	FractalText written;
	FractalTextFromFractal(f.get(), theText.frame, theText.NZooms, pixelWidth, &written);
	return RecordWritten(written);
}

// The pixels of width `pixelWidth` between a + k * aPixel and b + k * bPixel.
double PixelsApart(mpfr_srcptr a, double aPixel, mpfr_srcptr b, double bPixel, double k,
	double pixelWidth)
{
	mpfr_prec_t bits = std::max(mpfr_get_prec(a), mpfr_get_prec(b)) + 2200;
	mpfr_t apart, edge;
	mpfr_inits2(bits, apart, edge, (mpfr_ptr)nullptr);
	mpfr_sub(apart, b, a, MPFR_RNDN);
	mpfr_set_d(edge, bPixel, MPFR_RNDN);
	mpfr_sub_d(edge, edge, aPixel, MPFR_RNDN);
	mpfr_mul_d(edge, edge, k, MPFR_RNDN);
	mpfr_add(apart, apart, edge, MPFR_RNDN);
	mpfr_div_d(apart, apart, pixelWidth, MPFR_RNDN);
	double pixels = std::fabs(mpfr_get_d(apart, MPFR_RNDN));
	mpfr_clears(apart, edge, (mpfr_ptr)nullptr);
	return std::isnan(pixels) ? INFINITY : pixels;
}

// How the region that b reopens differs from a's: its corner, or its far
// corner, which the pixel width places.
std::string RegionMoved(const FractalText& a, const FractalText& b)
{
	if (b.view.FractalID != a.view.FractalID || !(b.frame == a.frame))
		return "the form or the frame changed";
	double width = (double)a.frame.Width() - kInfoBarWidth;
	double height = (double)a.frame.Height() - kMenuBarHeight;
	const PreciseComplex& p = a.view.PreciseTopLeft;
	const PreciseComplex& q = b.view.PreciseTopLeft;
	double pa = a.view.PixelWidth;
	double pb = b.view.PixelWidth;
	double pixels = std::max({PixelsApart(p.real, pa, q.real, pb, 0, pa),
		PixelsApart(p.real, pa, q.real, pb, width, pa), PixelsApart(p.imag, pa, q.imag, pb, 0, pa),
		PixelsApart(p.imag, pa, q.imag, pb, -height, pa)});
	if (pixels > kMostPixelsApart)
		return "the region moved by " + FormatText("%g", pixels) + " pixels";
	return std::string();
}

// Writes the record read by one writer, reads that back and writes it again.
std::string CheckWriter(const char* writer, const FractalText& first,
	std::string (*write)(FractalText))
{
	std::string written = write(first);
	FractalText second;
	std::string failure;
	if (!ReadRecord(written, &second))
		failure = "does not read back";
	else if (std::string moved = RegionMoved(first, second); !moved.empty())
		failure = moved;
	else if (std::string again = write(second); again != written)
		failure = "is not written the same again, but as\n" + again;
	if (failure.empty())
		return failure;
	return std::string("the text written by ") + writer + " " + failure + "\nwritten:\n" + written;
}

}

std::string CheckDeepNumbers(const uint8_t* data, size_t size)
{
	Bytes bytes(data, size);
	std::string text = RecordText(&bytes);
	FractalText first;
	if (!ReadRecord(text, &first))
		return std::string();
	std::string failure = CheckWriter("the record", first, RecordWritten);
	if (failure.empty())
		failure = CheckWriter("the window", first, WindowWritten);
	return failure.empty() ? failure : failure + "\nread from:\n" + text;
}

} // namespace text_checks
