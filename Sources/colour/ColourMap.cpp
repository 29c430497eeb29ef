// The colour mapping: a colouring laid out as one pass of steps, the smooth
// fraction of a final orbit value, the counts a render keeps, and a picture
// coloured again from them on every core.

#include <ColourMap.h>

#include "SmoothRuleParts.h"

#include <Bitmap.h>
#include <FractalForms.h>
#include <FractalRender.h>
#include <Gradients.h>
#include <WexlaApplication.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

namespace {

// A palette's pass holds at least this many steps, each palette colour
// blended into the next over the steps between them, so that smooth counts
// change colour gradually.
constexpr long kFewestSteps = 1024;

} // namespace

SmoothRule SmoothRuleFor(long FractalID, double radiusSquared, Complex c)
{
	SmoothRule rule = {SmoothRule::kPlain, radiusSquared, 0, 0};
	const FractalForm* form = FormOf(FractalID);
	if (form == nullptr || !(radiusSquared > 1) || !std::isfinite(radiusSquared))
		return rule;
	rule.logRadiusSquared = std::log2(radiusSquared);
	if (form->degree >= 2) {
		rule.kind = SmoothRule::kPower;
		rule.inverseLogGrowth = 1 / std::log2((double)form->degree);
	} else if (form->degree == 1) {
		double growthSquared = c.real * c.real + c.imag * c.imag;
		if (growthSquared > 1 && std::isfinite(growthSquared)) {
			rule.kind = SmoothRule::kLinear;
			rule.inverseLogGrowth = 1 / std::log2(growthSquared);
		}
	}
	return rule;
}

float SmoothFraction(const SmoothRule* rule, double modulusSquared)
{
	float fraction = 0.0f;
	if (rule->kind != SmoothRule::kPlain)
		PortableSmoothFractions(rule, &modulusSquared, &fraction, 1);
	return fraction;
}

void SmoothFractions(const SmoothRule* rule, const double* moduli, float* fractions,
	size_t count)
{
	SmoothFractions(rule, moduli, fractions, count, BestKernelPath());
}

void SmoothFractions(const SmoothRule* rule, const double* moduli, float* fractions,
	size_t count, KernelPath path)
{
	if (rule->kind == SmoothRule::kPlain)
		std::fill(fractions, fractions + count, 0.0f);
	else if (path == kKernelAVX512 && KernelPathSupported(kKernelAVX512))
		AVX512SmoothFractions(rule, moduli, fractions, count);
	else if (path >= kKernelAVX2 && KernelPathSupported(kKernelAVX2))
		AVX2SmoothFractions(rule, moduli, fractions, count);
	else
		PortableSmoothFractions(rule, moduli, fractions, count);
}

void FindFractions(PixelCounts* counts, size_t first, size_t count)
{
	SmoothFractions(&counts->smooth, counts->moduli.data() + first,
		counts->fractions.data() + first, count);
}

void KeepPixelCount(const CountPlanes* planes, const uint8* pixel, int64 n, double zr,
	double zi)
{
	size_t index = (size_t)(pixel - planes->pixels) / 4;
	planes->counts[index] = (uint32)std::min<int64>(n, std::numeric_limits<uint32>::max());
	if (planes->moduli != nullptr)
		planes->moduli[index] = zr * zr + zi * zi;
}

ColourMap::ColourMap(const Colouring* colouring, const rgb_color* systemTable)
	: fClassic(IsClassicColouring(colouring)), fSmooth(colouring->smooth)
{
	const std::vector<rgb_color>& palette = colouring->palette;
	if (palette.empty()) {
		fSteps.resize(kColourCycle);
		for (long k = 0; k < kColourCycle; k++)
			StoreFractalPixel(fSteps[k].bytes, k, kColourCycle, systemTable);
	} else {
		long size = (long)palette.size();
		long between = (kFewestSteps + size - 1) / size;
		fSteps.resize(size * between);
		for (long k = 0; k < size; k++) {
			const rgb_color& from = palette[k];
			const rgb_color& to = palette[(k + 1) % size];
			for (long s = 0; s < between; s++) {
				double t = (double)s / between;
				uint8* bytes = fSteps[k * between + s].bytes;
				bytes[0] = BlendChannel(from.blue, to.blue, t);
				bytes[1] = BlendChannel(from.green, to.green, t);
				bytes[2] = BlendChannel(from.red, to.red, t);
				bytes[3] = 255;
			}
		}
	}
	fStepCount = (int64)fSteps.size();
	fInverseStepCount = 1.0 / (double)fStepCount;
	// The system's own pass of kColourCycle steps at its own density has a
	// scale of exactly 1, so every count lands on its own step.
	double density = colouring->density > 0 ? colouring->density : (double)kColourCycle;
	fScale = (double)fStepCount / density;
	double shift = colouring->shift - std::floor(colouring->shift);
	fOffset = shift * (double)fStepCount;
	const rgb_color& inside = colouring->interior;
	fInterior[0] = inside.blue;
	fInterior[1] = inside.green;
	fInterior[2] = inside.red;
	fInterior[3] = inside.alpha;
}

ColourMap::Layout ColourMap::LaneLayout() const
{
	uint32 interior;
	memcpy(&interior, fInterior, 4);
	return Layout{(const uint32*)fSteps.data(), (double)fStepCount, fInverseStepCount, fScale,
		fOffset, interior};
}

namespace {

void ColourRunOf(const ColourMap* map, const ColourRun* run, size_t count)
{
	size_t done = 0;
	if (KernelPathSupported(kKernelAVX2)) {
		done = count - count % 4;
		AVX2ColourRun(run, done);
	}
	for (size_t k = done; k < count; k++) {
		float fraction = run->kept != nullptr ? run->kept[k] : 0.0f;
		map->Store(run->pixels + 4 * k, run->counts[k], fraction, run->maxIterations);
	}
}

} // namespace

void ColourKeptPixels(const ColourMap* map, const PixelCounts* counts, size_t first,
	size_t count, uint8* pixels)
{
	bool smooth = map->IsSmooth() && !counts->fractions.empty();
	ColourRun run = {map->LaneLayout(), counts->maxIterations, counts->counts.data() + first,
		smooth ? counts->fractions.data() + first : nullptr, pixels};
	ColourRunOf(map, &run, count);
}

// In runs short enough that the fractions just found are still in the
// nearest cache when the pixels are coloured from them.
void FindFractionsAndColour(const ColourMap* map, PixelCounts* counts, size_t first,
	size_t count, const double* moduli, uint8* pixels)
{
	constexpr size_t kRunPixels = 512;
	bool finding = map->IsSmooth() && moduli != nullptr && !counts->fractions.empty();
	for (size_t done = 0; done < count; done += kRunPixels) {
		size_t run = std::min(kRunPixels, count - done);
		if (finding)
			SmoothFractions(&counts->smooth, moduli + done, counts->fractions.data() + first + done,
				run);
		ColourKeptPixels(map, counts, first + done, run, pixels + 4 * done);
	}
}

namespace {

void RecolourRows(const ColourMap* map, const PixelCounts* counts, BBitmap* picture,
	long firstRow, long endRow)
{
	uint8* bits = (uint8*)picture->Bits();
	long rowBytes = picture->BytesPerRow();
	for (long r = firstRow; r < endRow; r++) {
		uint8* pixel = bits + r * rowBytes;
		ColourKeptPixels(map, counts, (size_t)r * counts->width, counts->width, pixel);
	}
}

} // namespace

bool RecolourPicture(const ColourMap* map, const PixelCounts* counts, BBitmap* picture)
{
	BRect bounds = picture->Bounds();
	if (picture->Bits() == nullptr || bounds.IntegerWidth() + 1 != counts->width
		|| bounds.IntegerHeight() + 1 != counts->height
		|| counts->counts.size() != (size_t)counts->width * counts->height
		|| (!counts->fractions.empty() && counts->fractions.size() != counts->counts.size())
		|| (map->IsSmooth() && counts->fractions.empty()))
		return false;
	long threads = std::max(1L, std::min((long)std::thread::hardware_concurrency(),
		counts->height / 16));
	std::vector<std::thread> workers;
	long rowsEach = (counts->height + threads - 1) / threads;
	for (long t = 1; t < threads; t++) {
		long first = std::min(counts->height, t * rowsEach);
		long end = std::min(counts->height, first + rowsEach);
		workers.emplace_back(RecolourRows, map, counts, picture, first, end);
	}
	RecolourRows(map, counts, picture, 0, std::min(counts->height, rowsEach));
	for (std::thread& worker : workers)
		worker.join();
	return true;
}

const rgb_color* SystemColourTable()
{
	struct Table {
		rgb_color colours[256];
		Table() { FillColourTable(colours); }
	};
	static const Table table;
	return table.colours;
}
