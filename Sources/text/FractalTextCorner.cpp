// A part of the precise corner and its line: the decimal number parsed by
// its own rules, read at the precision the pixel width asks for, and the
// line chosen that reads back to the part.

#include <FractalTextCorner.h>

#include <DeepRender.h>
#include <Fractal.h>
#include <FractalLimits.h>
#include <PreciseComplex.h>
#include <TextFormat.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// A number of few digits whose double lies within this many pixels of it
// is read as that double. Wherever the doubles hold the region
// (Fractal::RegionIsPrecise is false: the pixel width is at least 2^-46 of
// the largest coordinate), a double lies within half a unit in its last
// place, 2^-7 of a pixel at most, of any number that rounds to it: the
// usual lines of a shallow record read as their doubles, as they always
// did, and a deeper number keeps the digits it was given.
constexpr double kHeldPixels = 1.0 / 128;

// A part written by its digits keeps them down to this many decimal places
// below the pixel width: within 10^-25 of a pixel, below 2^-83, the reopened
// view's reference point, computed to 64 bits below the pixel width, comes
// out the very same.
constexpr long kPlacesBelowPixel = 25;

// A decimal exponent beyond these gives a number no double reaches, or one
// far below a pixel of the deepest view (kMinPixelWidth): it is read as its
// double (an infinity, which the reader refuses, or a zero).
constexpr long kLargestDecimalExponent = 400;
constexpr long kSmallestDecimalExponent = -1100;
// Exponents of more digits than this are held at it while they are parsed.
constexpr long kExponentLimit = 1000000000000000L;

constexpr double kBitsPerDigit = 3.3219280948873623;

// A value to this many bits, for the length of one function.
struct Scratch {
	explicit Scratch(long bits) { mpfr_init2(value, bits); }
	~Scratch() { mpfr_clear(value); }
	Scratch(const Scratch&) = delete;
	Scratch& operator=(const Scratch&) = delete;

	mpfr_t value;
};

// A decimal number as its text gives it: ±0.digits x 10^exponent, the
// digits without leading or trailing zeros (none for a zero).
struct Decimal {
	bool negative = false;
	std::string digits;
	long exponent = 0;
	// From the first digit other than 0 to the last, as written.
	size_t significantDigits = 0;
};

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

// An exponent's digits from `at`, held at kExponentLimit; false without any.
bool ParseExponent(const std::string& text, size_t* at, long* exponent)
{
	bool negative = false;
	if (*at < text.size() && (text[*at] == '+' || text[*at] == '-'))
		negative = text[(*at)++] == '-';
	size_t first = *at;
	long magnitude = 0;
	for (; *at < text.size() && IsDigit(text[*at]); (*at)++)
		magnitude = std::min(magnitude * 10 + (text[*at] - '0'), kExponentLimit);
	*exponent = negative ? -magnitude : magnitude;
	return *at > first;
}

// A sign, digits with at most one point among them, and an exponent. False
// for the other numbers strtod takes: hexadecimal, infinities and NaN.
bool ParseDecimal(const std::string& text, Decimal* d)
{
	size_t at = 0;
	if (at < text.size() && (text[at] == '+' || text[at] == '-'))
		d->negative = text[at++] == '-';
	long digitsSeen = 0, leadingZeros = 0, point = -1;
	for (; at < text.size(); at++) {
		char c = text[at];
		if (c == '.' && point < 0) {
			point = digitsSeen;
			continue;
		}
		if (!IsDigit(c))
			break;
		digitsSeen++;
		if (c == '0' && d->digits.empty())
			leadingZeros++;
		else
			d->digits += c;
	}
	if (digitsSeen == 0)
		return false;
	long exponent = 0;
	if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
		at++;
		if (!ParseExponent(text, &at, &exponent))
			return false;
	}
	if (at != text.size())
		return false;
	d->significantDigits = d->digits.size();
	while (!d->digits.empty() && d->digits.back() == '0')
		d->digits.pop_back();
	d->exponent = (point < 0 ? digitsSeen : point) - leadingZeros + exponent;
	return true;
}

// |a - x| <= bound.
bool Near(mpfr_srcptr a, double x, double bound)
{
	Scratch apart(64);
	mpfr_sub_d(apart.value, a, x, MPFR_RNDN);
	mpfr_abs(apart.value, apart.value, MPFR_RNDN);
	return mpfr_number_p(apart.value) && bound >= 0 && mpfr_cmp_d(apart.value, bound) <= 0;
}

bool IsDouble(mpfr_srcptr value)
{
	return mpfr_number_p(value) && mpfr_cmp_d(value, mpfr_get_d(value, MPFR_RNDN)) == 0;
}

void SetDouble(double x, mpfr_t precise)
{
	mpfr_set_prec(precise, kPreciseMinimumBits);
	mpfr_set_d(precise, x, MPFR_RNDN);
}

// The bits a decimal number takes: those the pixel width asks for, and those
// its digits ask for up to what the deepest pixel width would.
long DecimalPrecision(const Decimal& d, double pixelWidth, long scale)
{
	long largest = (long)std::ceil((double)d.exponent * kBitsPerDigit);
	long deepestExponent = std::ilogb(std::min(kMinPixelWidth, kDeepSmallestPixelWidth));
	long digitBits = (long)std::ceil((double)d.digits.size() * kBitsPerDigit) + 8;
	return std::max({kPreciseMinimumBits, RegionPrecision(largest, pixelWidth, scale),
		std::min(digitBits, RegionPrecision(largest, 1.0, deepestExponent))});
}

// Reads a line as the reader does: blanks, then the characters strtod takes.
void ReadBack(const std::string& line, double pixelWidth, long scale, double* x,
	mpfr_t precise)
{
	const char* start = line.c_str();
	while (*start == ' ' || (*start >= '\t' && *start <= '\r'))
		start++;
	char* end = nullptr;
	strtod(start, &end);
	CornerPartRead(std::string((const char*)start, (const char*)end), pixelWidth, scale, x,
		precise);
}

// The value rounded to the decimal place 10^lastPlace, as its shortest
// text: fixed-point for exponents from -5 to 20, else with an exponent.
// The text depends on the rounded value alone, so that a value read from
// it gives the text again.
std::string DecimalText(mpfr_srcptr value, long lastPlace)
{
	bool negative = mpfr_signbit(value) != 0;
	std::string sign = negative ? "-" : "";
	if (mpfr_zero_p(value))
		return sign + "0";
	// Two digits first, for the exponent; then as many as reach the place.
	// A rounding that carries into a new first digit ends the place one
	// digit early, with the same value.
	mpfr_exp_t exponent;
	long count = 2;
	std::string digits;
	for (bool estimate = true;; estimate = false) {
		char* text = mpfr_get_str(nullptr, &exponent, 10, count, value, MPFR_RNDN);
		digits = text + (negative ? 1 : 0);
		mpfr_free_str(text);
		long place = (long)exponent - count;
		if (!estimate && place >= lastPlace)
			break;
		count = (long)exponent - lastPlace;
		if (count < 1)
			return sign + "0";
	}
	while (digits.size() > 1 && digits.back() == '0')
		digits.pop_back();
	long point = (long)exponent;
	long shown = (long)digits.size();
	if (point - 1 < -5 || point - 1 > 20) {
		std::string mantissa = digits.substr(0, 1) + (shown > 1 ? "." + digits.substr(1) : "");
		return sign + mantissa + FormatText("e%+03ld", point - 1);
	}
	if (point <= 0)
		return sign + "0." + std::string(-point, '0') + digits;
	if (point >= shown)
		return sign + digits + std::string(point - shown, '0');
	return sign + digits.substr(0, point) + "." + digits.substr(point);
}

std::string DigitsLine(mpfr_srcptr value, double pixelWidth, long scale)
{
	double log10Width = std::log10(pixelWidth) + (double)scale * std::log10(2.0);
	long place = (long)std::floor(log10Width) - kPlacesBelowPixel;
	return DecimalText(value, place) + "\n";
}

// Whether a line of the double x may be written for it: it reads back
// within `tolerance` of x, as a double, or as a value for which the line is
// written again: its double's usual line, or its digits' line.
bool DoubleLineFits(const std::string& line, double x, double pixelWidth, long scale,
	const std::string& usual, double tolerance)
{
	double read;
	Scratch back(kPreciseMinimumBits);
	ReadBack(line, pixelWidth, scale, &read, back.value);
	return Near(back.value, x, tolerance)
		&& (IsDouble(back.value) || line == usual
			|| DigitsLine(back.value, pixelWidth, scale) == line);
}

// A double's line: its usual form, else its seventeen digits, when that
// fits; deeper, its digits.
std::string DoubleLine(double x, double pixelWidth, long scale, const char* usualFormat,
	double tolerance, bool* digits)
{
	std::string usual = FormatText(usualFormat, x);
	std::string seventeen = FormatText("%.17g\n", x);
	if (!PixelWidthFits(pixelWidth, scale) || !std::isfinite(x))
		return std::fabs(strtod(usual.c_str(), nullptr) - x) <= tolerance ? usual : seventeen;
	for (const std::string& line : {usual, seventeen}) {
		if (DoubleLineFits(line, x, pixelWidth, scale, usual, tolerance))
			return line;
	}
	*digits = true;
	Scratch exact(kPreciseMinimumBits);
	mpfr_set_d(exact.value, x, MPFR_RNDN);
	return DigitsLine(exact.value, pixelWidth, scale);
}

} // namespace

void ScalePixelWidthRead(const std::string& number, double* pixelWidth, long* scale)
{
	*scale = 0;
	if (*pixelWidth >= 0 && *pixelWidth < DBL_MIN)
		PixelWidthFromWide(strtold(number.c_str(), nullptr), pixelWidth, scale);
}

void CornerPartRead(const std::string& number, double pixelWidth, long scale, double* x,
	mpfr_t precise)
{
	*x = strtod(number.c_str(), nullptr);
	Decimal d;
	if (!PixelWidthFits(pixelWidth, scale) || !ParseDecimal(number, &d) || d.digits.empty()
		|| d.exponent > kLargestDecimalExponent || d.exponent < kSmallestDecimalExponent) {
		SetDouble(*x, precise);
		return;
	}
	long bits = DecimalPrecision(d, pixelWidth, scale);
	// Digits beyond the precision change nothing but the rounding's last bit.
	size_t kept = (size_t)((double)bits / kBitsPerDigit) + 20;
	std::string text = (d.negative ? "-0." : "0.") + d.digits.substr(0, kept) + "e"
		+ std::to_string(d.exponent);
	mpfr_set_prec(precise, bits);
	mpfr_set_str(precise, text.c_str(), 10, MPFR_RNDN);
	if (d.significantDigits <= 17
		&& Near(precise, *x, kHeldPixels * PlainPixelWidth(pixelWidth, scale)))
		SetDouble(*x, precise);
	else
		*x = mpfr_get_d(precise, MPFR_RNDN);
}

// A part that is not a double is written by its digits, unless their line
// reads back as a double: then it is that double's line, which reads back
// as the double again. The usual line of the double takes the digits' place
// when it reads back as the very value they give (as the ten decimals of a
// double of ten million or more do, which are more digits than a double
// holds), so that a corner read from that line is written with it again.
std::string CornerPartLine(double x, mpfr_srcptr precise, double pixelWidth, long scale,
	const char* usualFormat, double tolerance, bool* digits)
{
	if (!PixelWidthFits(pixelWidth, scale) || mpfr_get_d(precise, MPFR_RNDN) != x
		|| IsDouble(precise))
		return DoubleLine(x, pixelWidth, scale, usualFormat, tolerance, digits);
	std::string line = DigitsLine(precise, pixelWidth, scale);
	double read;
	Scratch back(kPreciseMinimumBits);
	ReadBack(line, pixelWidth, scale, &read, back.value);
	if (IsDouble(back.value))
		return DoubleLine(read, pixelWidth, scale, usualFormat, tolerance, digits);
	*digits = true;
	std::string usual = FormatText(usualFormat, read);
	double usualRead;
	Scratch usualBack(kPreciseMinimumBits);
	ReadBack(usual, pixelWidth, scale, &usualRead, usualBack.value);
	return mpfr_equal_p(usualBack.value, back.value) ? usual : line;
}

std::string PreciseDecimalText(mpfr_srcptr value)
{
	if (!mpfr_regular_p(value))
		return DecimalText(value, 0);
	long lastBit = (long)mpfr_get_exp(value) - (long)mpfr_get_prec(value);
	return DecimalText(value, (long)std::floor((double)lastBit / kBitsPerDigit));
}
