// GIMP ".ggr" gradients: the line "GIMP Gradient", an optional "Name:"
// line, the number of segments, then a line a segment: its left, middle and
// right positions, its left and right colours as red, green, blue and alpha
// from 0 to 1, and optionally its blending type, its colouring type and the
// kinds of its two end colours. The segments must span 0 to 1, each
// beginning where the one before it ends. The gradient is sampled into
// kGradientSamples colours; alpha is not drawn, the colours are opaque.

#include <PaletteFiles.h>

#include "PaletteLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// How far two positions that should meet may lie apart: files write six
// decimals or more.
constexpr double kJoinTolerance = 1e-6;
// Below this a segment's length, or a middle's distance from an end, counts
// as none.
constexpr double kTiny = 1e-10;

enum Blending { kLinear, kCurved, kSine, kSphereIncreasing, kSphereDecreasing, kStep };
enum Hues { kRGB, kHSVCounterClockwise, kHSVClockwise };

struct Colour {
	double red, green, blue;
};

struct Segment {
	double left, middle, right;
	Colour leftColour, rightColour;
	int blending;
	int hues;
};

// The words of a segment line: eleven numbers (positions, then the two
// colours with their alpha), then up to four whole numbers, each with the
// largest value it may take.
constexpr size_t kSegmentNumbers = 11;
const char* const kNumberNames[kSegmentNumbers] = {"left position", "middle position",
	"right position", "left red", "left green", "left blue", "left alpha", "right red",
	"right green", "right blue", "right alpha"};
struct TypeWord {
	const char* name;
	int largest;
};
const TypeWord kTypeWords[] = {{"blending type", kStep}, {"colouring type", kHSVClockwise},
	{"left colour kind", 4}, {"right colour kind", 4}};
constexpr size_t kMostWords = kSegmentNumbers + 4;

std::string SegmentProblem(long index, const std::string& theProblem)
{
	return "segment " + std::to_string(index + 1) + " " + theProblem;
}

bool ReadUnit(const std::string& word, double* x)
{
	char* end;
	*x = strtod(word.c_str(), &end);
	return end == word.c_str() + word.size() && *x >= 0 && *x <= 1;
}

bool ReadType(const std::string& word, int largest, int* n)
{
	char* end;
	long value = strtol(word.c_str(), &end, 10);
	*n = (int)value;
	return !word.empty() && end == word.c_str() + word.size() && value >= 0 && value <= largest;
}

bool ReadSegment(const std::string& theLine, long index, Segment* s, std::string* theProblem)
{
	std::vector<std::string> words = PaletteLineWords(theLine);
	if (words.size() < kSegmentNumbers || words.size() > kMostWords) {
		*theProblem = SegmentProblem(index, "holds " + std::to_string(words.size())
			+ " numbers, not the 11 to 15 of a segment");
		return false;
	}
	double* numbers[kSegmentNumbers] = {&s->left, &s->middle, &s->right, &s->leftColour.red,
		&s->leftColour.green, &s->leftColour.blue, nullptr, &s->rightColour.red,
		&s->rightColour.green, &s->rightColour.blue, nullptr};
	for (size_t k = 0; k < kSegmentNumbers; k++) {
		double alpha;
		if (!ReadUnit(words[k], numbers[k] != nullptr ? numbers[k] : &alpha)) {
			*theProblem = SegmentProblem(index, std::string("has the ") + kNumberNames[k] + " "
				+ PaletteQuoted(words[k]) + ", not a number from 0 to 1");
			return false;
		}
	}
	int types[4] = {kLinear, kRGB, 0, 0};
	for (size_t k = kSegmentNumbers; k < words.size(); k++) {
		const TypeWord& type = kTypeWords[k - kSegmentNumbers];
		if (!ReadType(words[k], type.largest, &types[k - kSegmentNumbers])) {
			*theProblem = SegmentProblem(index, std::string("has the ") + type.name + " "
				+ PaletteQuoted(words[k]) + ", not a whole number from 0 to "
				+ std::to_string(type.largest));
			return false;
		}
	}
	s->blending = types[0];
	s->hues = types[1];
	if (s->middle < s->left || s->middle > s->right) {
		*theProblem = SegmentProblem(index, "has its middle outside its left and right "
			"positions");
		return false;
	}
	return true;
}

// Where the segment starts against where the one before it ended (0 for
// the first): a gap or an overlap is refused.
bool Joins(double left, double previousRight, long index, std::string* theProblem)
{
	if (std::fabs(left - previousRight) <= kJoinTolerance)
		return true;
	std::string what = left > previousRight ? "leaves a gap" : "overlaps";
	*theProblem = SegmentProblem(index, what + (index == 0 ? std::string(" before it")
		: std::string(" with the segment before it")));
	return false;
}

bool ReadCount(const std::string& theLine, long* count, std::string* theProblem)
{
	std::vector<std::string> words = PaletteLineWords(theLine);
	char* end = nullptr;
	long n = words.size() == 1 ? strtol(words[0].c_str(), &end, 10) : 0;
	if (end == nullptr || end != words[0].c_str() + words[0].size() || n < 1
		|| n > kGradientMaxSegments) {
		*theProblem = "the segment count " + PaletteQuoted(theLine)
			+ " is not a whole number from 1 to " + std::to_string(kGradientMaxSegments);
		return false;
	}
	*count = n;
	return true;
}

bool IsBlank(const std::string& theLine)
{
	return PaletteLineWords(theLine).empty();
}

// The segments of the gradient, from the line after its header.
bool ReadSegments(const std::vector<std::string>& lines, std::vector<Segment>* segments,
	std::string* theReason)
{
	size_t at = 1;
	if (at < lines.size() && lines[at].compare(0, 5, "Name:") == 0)
		at++;
	long count = 0;
	std::string problem;
	if (at == lines.size()) {
		*theReason = "it ends before its segment count";
		return false;
	}
	if (!ReadCount(lines[at], &count, &problem)) {
		*theReason = PaletteLineProblem(at, problem);
		return false;
	}
	double previousRight = 0;
	for (long k = 0; k < count; k++) {
		size_t line = at + 1 + k;
		if (line == lines.size()) {
			*theReason = "it ends after " + std::to_string(k) + " of its "
				+ std::to_string(count) + " segments";
			return false;
		}
		Segment s;
		if (!ReadSegment(lines[line], k, &s, &problem)
			|| !Joins(s.left, previousRight, k, &problem)) {
			*theReason = PaletteLineProblem(line, problem);
			return false;
		}
		previousRight = s.right;
		segments->push_back(s);
	}
	size_t last = at + count;
	if (std::fabs(previousRight - 1) > kJoinTolerance) {
		*theReason = PaletteLineProblem(last, "the last segment ends before 1");
		return false;
	}
	for (size_t k = last + 1; k < lines.size(); k++) {
		if (!IsBlank(lines[k])) {
			*theReason = PaletteLineProblem(k, "text after the last of the "
				+ std::to_string(count) + " segments");
			return false;
		}
	}
	return true;
}

// The blending from a segment's left colour (0) to its right one (1) at
// position t of the segment, whose middle lies at `middle`, both from 0 to 1.
double LinearFactor(double middle, double t)
{
	if (t <= middle)
		return middle < kTiny ? 0 : 0.5 * t / middle;
	return 1 - middle < kTiny ? 1 : 0.5 + 0.5 * (t - middle) / (1 - middle);
}

double Factor(int blending, double middle, double t)
{
	double linear = LinearFactor(middle, t);
	switch (blending) {
		case kCurved:
			// The power that takes the middle to one half.
			if (middle < kTiny)
				return 1;
			if (1 - middle < kTiny)
				return 0;
			return std::pow(t, std::log(0.5) / std::log(middle));
		case kSine:
			return (std::sin(-M_PI / 2 + M_PI * linear) + 1) / 2;
		case kSphereIncreasing:
			return std::sqrt(1 - (linear - 1) * (linear - 1));
		case kSphereDecreasing:
			return 1 - std::sqrt(1 - linear * linear);
		case kStep:
			return t >= middle ? 1 : 0;
		default:
			return linear;
	}
}

struct HSV {
	double hue;	// from 0 up to 1, a full turn
	double saturation;
	double value;
};

HSV ToHSV(const Colour& c)
{
	double largest = std::max({c.red, c.green, c.blue});
	double range = largest - std::min({c.red, c.green, c.blue});
	HSV hsv = {0, largest > 0 ? range / largest : 0, largest};
	if (range > 0) {
		double sixths;
		if (largest == c.red)
			sixths = (c.green - c.blue) / range;
		else if (largest == c.green)
			sixths = 2 + (c.blue - c.red) / range;
		else
			sixths = 4 + (c.red - c.green) / range;
		hsv.hue = sixths / 6 < 0 ? sixths / 6 + 1 : sixths / 6;
	}
	return hsv;
}

Colour FromHSV(const HSV& hsv)
{
	double sixths = hsv.hue * 6;
	int sector = std::min((int)sixths, 5);
	double f = sixths - sector;
	double v = hsv.value, s = hsv.saturation;
	double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
	switch (sector) {
		case 0: return {v, t, p};
		case 1: return {q, v, p};
		case 2: return {p, v, t};
		case 3: return {p, q, v};
		case 4: return {t, p, v};
		default: return {v, p, q};
	}
}

// The hue a fraction f of the way from `from` to `to`, turning
// counter-clockwise (hue rising) or clockwise, through 0 when it must.
double TurnedHue(double from, double to, double f, bool counterClockwise)
{
	double turn = counterClockwise ? to - from : from - to;
	if (turn < 0)
		turn += 1;
	double hue = from + (counterClockwise ? turn : -turn) * f;
	return hue >= 1 ? hue - 1 : hue < 0 ? hue + 1 : hue;
}

Colour Blend(const Segment& s, double f)
{
	const Colour& a = s.leftColour;
	const Colour& b = s.rightColour;
	if (s.hues == kRGB)
		return {a.red + (b.red - a.red) * f, a.green + (b.green - a.green) * f,
			a.blue + (b.blue - a.blue) * f};
	HSV from = ToHSV(a), to = ToHSV(b);
	HSV mixed = {TurnedHue(from.hue, to.hue, f, s.hues == kHSVCounterClockwise),
		from.saturation + (to.saturation - from.saturation) * f,
		from.value + (to.value - from.value) * f};
	return FromHSV(mixed);
}

Colour ColourAt(const Segment& s, double position)
{
	double length = s.right - s.left;
	if (length < kTiny)
		return Blend(s, Factor(s.blending, 0.5, 0.5));
	double middle = (s.middle - s.left) / length;
	double t = std::min(std::max((position - s.left) / length, 0.0), 1.0);
	return Blend(s, Factor(s.blending, middle, t));
}

uint8 Byte(double x)
{
	return (uint8)std::lround(std::min(std::max(x, 0.0), 1.0) * 255);
}

}

bool PaletteGradientParse(const std::string& theText, std::vector<rgb_color>* theColours,
	std::string* theReason)
{
	std::vector<std::string> lines = PaletteTextLines(theText);
	if (lines.empty() || lines[0] != "GIMP Gradient") {
		*theReason = "its first line is not \"GIMP Gradient\"";
		return false;
	}
	std::vector<Segment> segments;
	if (!ReadSegments(lines, &segments, theReason))
		return false;
	std::vector<rgb_color> colours;
	size_t at = 0;
	for (long k = 0; k < kGradientSamples; k++) {
		double position = (double)k / kGradientSamples;
		// The first segment that reaches the position: segments follow each
		// other, and so do the samples.
		while (at + 1 < segments.size() && segments[at].right < position)
			at++;
		Colour c = ColourAt(segments[at], position);
		colours.push_back({Byte(c.red), Byte(c.green), Byte(c.blue), 255});
	}
	*theColours = colours;
	return true;
}
