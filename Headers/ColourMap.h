#ifndef COLOUR_MAP_H
#define COLOUR_MAP_H

// From a pixel's escape count (and, with smooth colouring, the fraction of a
// count its final orbit value adds) to the four bytes of the pixel, for a
// fractal's colouring; the counts a finished render keeps, and its picture
// coloured again from them without iterating.

#include <Colouring.h>
#include <CountPlanes.h>
#include <FractalRender.h>
#include <Geometry.h>
#include <GraphicsDefs.h>
#include <SupportDefs.h>

#include <cmath>
#include <cstring>
#include <vector>

class BBitmap;

// How the fraction of a count is found from the orbit's final value Z, which
// has just reached the escape radius R. For a map of degree d >= 2 at
// infinity the continuous count is n + 1 - log(log|Z| / log R) / log d; for
// one of degree 1 (C*Z + ...), whose orbits grow by |C| a step, it is
// n + 1 - log(|Z| / R) / log |C|. The transcendental maps have no such
// growth: their fraction is 0, the plain count.
struct SmoothRule {
	enum Kind { kPlain, kPower, kLinear } kind;
	double radiusSquared;
	double logRadiusSquared;	// log2 R^2
	double inverseLogGrowth;	// 1 / log2 d, or 1 / log2 |C|^2
};

// The rule for map FractalID with the squared escape radius and constant C.
SmoothRule SmoothRuleFor(long FractalID, double radiusSquared, Complex c);

// The fraction, 0 to 1, that a final value of squared modulus
// `modulusSquared` adds to the count; 0 for a value that has not escaped (a
// guard ended the orbit) or is not finite. The logarithms are taken in
// floats, to within 1e-5 of a count (times 1 / log2 |C|^2 for a linear map),
// the same on every machine.
float SmoothFraction(const SmoothRule* rule, double modulusSquared);

// What a finished render kept of every pixel of its picture, row after row:
// enough to colour it again.
struct PixelCounts {
	long width;
	long height;
	long maxIterations;
	SmoothRule smooth;
	std::vector<uint32> counts;
	// The final moduli, where a smooth render keeps them (a window's
	// render keeps the fractions alone).
	std::vector<double> moduli;
	// The smooth fractions of the moduli, found once (FindFractions) so that
	// colouring again takes no logarithms; as many as the moduli.
	std::vector<float> fractions;
};

// The fractions of `count` final moduli under `rule`, as SmoothFraction
// finds each, in the processor's widest lanes or in those of `path` (the
// next narrower ones the processor has, if it lacks them).
void SmoothFractions(const SmoothRule* rule, const double* moduli, float* fractions,
	size_t count);
void SmoothFractions(const SmoothRule* rule, const double* moduli, float* fractions,
	size_t count, KernelPath path);

// Finds the fractions of entries first .. first + count - 1 of `counts` from
// their moduli.
void FindFractions(PixelCounts* counts, size_t first, size_t count);

// A colouring laid out for mapping many pixels: one pass through its colours
// as a table of steps, the count's scale and offset into it.
class ColourMap {
public:
	// `systemTable` is the 256-entry table the system's colouring shades.
	ColourMap(const Colouring* colouring, const rgb_color* systemTable);

	// The pixel of count n, plus the fraction `fraction` of a count, under a
	// limit of maxIterations: the interior colour when n reached the limit.
	void Store(uint8* pixel, int64 n, float fraction, long maxIterations) const
	{
		if (n >= maxIterations) {
			memcpy(pixel, fInterior, 4);
			return;
		}
		// The wrap by floating point, as an integer remainder costs more
		// than the rest of the pixel; the product's rounding can leave the
		// step one pass out, which the tests put back.
		double position = ((double)n + fraction) * fScale + fOffset;
		int64 step = (int64)(position - std::floor(position * fInverseStepCount) * fStepCount);
		step += step < 0 ? fStepCount : 0;
		step -= step >= fStepCount ? fStepCount : 0;
		memcpy(pixel, fSteps[step].bytes, 4);
	}

	// The pixel of entry `index` of `counts`, with its fraction when the
	// colouring is smooth and the counts keep them.
	void StoreKept(uint8* pixel, const PixelCounts* counts, size_t index) const
	{
		float fraction = !fSmooth || counts->fractions.empty() ? 0.0f
			: counts->fractions[index];
		Store(pixel, counts->counts[index], fraction, counts->maxIterations);
	}

	// True when every pixel is the system colouring's (StoreFractalPixel).
	bool IsClassic() const { return fClassic; }
	bool IsSmooth() const { return fSmooth; }

	// What the vector paths colour from, as Store uses it: the steps' pixels
	// as words, their count, the scale and offset, and the interior pixel.
	struct Layout {
		const uint32* steps;
		double stepCount;
		double inverseStepCount;
		double scale;
		double offset;
		uint32 interior;
	};
	Layout LaneLayout() const;

private:
	struct Step {
		uint8 bytes[4];
	};
	bool fClassic;
	bool fSmooth;
	std::vector<Step> fSteps;
	int64 fStepCount;
	double fInverseStepCount;
	double fScale;	// steps a count
	double fOffset;	// steps, at least 0
	uint8 fInterior[4];
};

// Colours the `count` pixels of entries first .. first + count - 1 of
// `counts`, the first at `pixels` and each next one 4 bytes on, as StoreKept
// colours them, in vector lanes where the processor has them.
void ColourKeptPixels(const ColourMap* map, const PixelCounts* counts, size_t first,
	size_t count, uint8* pixels);

// The same, after finding those entries' fractions from their final moduli
// `moduli` (as FindFractions finds them) when the map is smooth and moduli
// are given: in short runs, each coloured while its fractions are still in
// the nearest cache.
void FindFractionsAndColour(const ColourMap* map, PixelCounts* counts, size_t first,
	size_t count, const double* moduli, uint8* pixels);

// Colours every pixel of `picture` (a B_RGB32 bitmap of counts' size) from
// its kept count on every core. False when the sizes differ, or the map is
// smooth and the counts keep no fractions.
bool RecolourPicture(const ColourMap* map, const PixelCounts* counts, BBitmap* picture);

// The 256 colours of the system's table (FillColourTable), made once.
const rgb_color* SystemColourTable();

#endif
