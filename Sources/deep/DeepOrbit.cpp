// The reference orbits of a deep render: computed in arbitrary precision,
// stored rounded to doubles, with their tiny values in long double too.

#include <DeepRender.h>
#include <FractalForms.h>

#include <algorithm>
#include <new>
#include <stdint.h>
#include <stdlib.h>
#include <vector>

namespace {

// The working values of one orbit: Z = x + yi, the map's constant c and
// temporaries, all at the render's precision.
struct OrbitValues {
	explicit OrbitValues(long bits)
	{
		mpfr_inits2(bits, x, y, xx, yy, t, cr, ci, (mpfr_ptr)nullptr);
	}
	~OrbitValues() { mpfr_clears(x, y, xx, yy, t, cr, ci, (mpfr_ptr)nullptr); }
	OrbitValues(const OrbitValues&) = delete;
	OrbitValues& operator=(const OrbitValues&) = delete;

	mpfr_t x, y, xx, yy, t, cr, ci;
};

// Z = Z^2 + c: (x^2 - y^2 + cr) + (2xy + ci)i.
void StepSquare(OrbitValues& v)
{
	mpfr_sqr(v.xx, v.x, MPFR_RNDN);
	mpfr_sqr(v.yy, v.y, MPFR_RNDN);
	mpfr_mul(v.t, v.x, v.y, MPFR_RNDN);
	mpfr_sub(v.x, v.xx, v.yy, MPFR_RNDN);
	mpfr_add(v.x, v.x, v.cr, MPFR_RNDN);
	mpfr_mul_2ui(v.t, v.t, 1, MPFR_RNDN);
	mpfr_add(v.y, v.t, v.ci, MPFR_RNDN);
}

// Z = Z^3 + c: (x(x^2 - 3y^2) + cr) + (y(3x^2 - y^2) + ci)i.
void StepCube(OrbitValues& v)
{
	mpfr_sqr(v.xx, v.x, MPFR_RNDN);
	mpfr_sqr(v.yy, v.y, MPFR_RNDN);
	mpfr_mul_ui(v.t, v.yy, 3, MPFR_RNDN);
	mpfr_sub(v.t, v.xx, v.t, MPFR_RNDN);
	mpfr_mul_ui(v.xx, v.xx, 3, MPFR_RNDN);
	mpfr_sub(v.xx, v.xx, v.yy, MPFR_RNDN);
	mpfr_mul(v.x, v.x, v.t, MPFR_RNDN);
	mpfr_add(v.x, v.x, v.cr, MPFR_RNDN);
	mpfr_mul(v.y, v.y, v.xx, MPFR_RNDN);
	mpfr_add(v.y, v.y, v.ci, MPFR_RNDN);
}

// The orbit asks whether it is cancelled once in this many steps: a few
// milliseconds at the deepest precisions.
constexpr long kStepsBetweenCancelTests = 4096;

// Adds the value in v, stored at `index` as r + i i, to *tiny when the
// doubles lost some of its digits; only the kernel below the reach of
// doubles steps from them (an exact value, 0 above all, needs no copy).
// The value of the step before lengthens its run.
void KeepIfRounded(const OrbitValues& v, long index, double r, double i,
	std::vector<TinyReference>* tiny)
{
	long double real = mpfr_get_ld(v.x, MPFR_RNDN);
	long double imag = mpfr_get_ld(v.y, MPFR_RNDN);
	if (real == (long double)r && imag == (long double)i)
		return;
	if (!tiny->empty() && tiny->back().last == index - 1 && tiny->back().real == real
		&& tiny->back().imag == imag)
		tiny->back().last = index;
	else
		tiny->push_back(TinyReference{index, index, real, imag});
}

// Stores the orbit from the value in v at values[first]: at least `least`
// values, and then up to the first escaped value or until MaxIterations
// steps are made, and 0 after them; its tiny values are added to *tiny.
// Returns the number of the orbit's values, or 0 once `cancelled` answers
// true.
long StoreOrbit(OrbitValues& v, const ViewParameters* view, long least, Complex* values,
	long first, std::vector<TinyReference>* tiny, const DeepCancelTest& cancelled)
{
	long n = 0;
	for (;;) {
		if (n % kStepsBetweenCancelTests == kStepsBetweenCancelTests - 1 && cancelled
			&& cancelled())
			return 0;
		double r = mpfr_get_d(v.x, MPFR_RNDN);
		double i = mpfr_get_d(v.y, MPFR_RNDN);
		values[first + n] = Complex{r, i};
		if (view->PixelScale < 0 && r * r + i * i < kTinySquaredReference)
			KeepIfRounded(v, first + n, r, i, tiny);
		n++;
		bool escaped = !(r * r + i * i < view->radiusSquared);
		if (n >= least && (escaped || n > view->MaxIterations)) {
			values[first + n] = Complex{0.0, 0.0};
			return n;
		}
		if (view->FractalID == kJuliaCubePlusC)
			StepCube(v);
		else
			StepSquare(v);
	}
}

// Gives the orbits their table of runs where it pays; without one (no
// memory for it, or no gain) the view is rendered step by step. A cancel
// while the table's worth is weighed leaves it out too.
void AddDeepSkips(const ViewParameters* view, long width, long height, DeepOrbits* orbits,
	const DeepCancelTest& cancelled)
{
	if (MakeDeepSkips(view, width, height, orbits) == B_OK
		&& !DeepSkipsPay(view, width, height, orbits, cancelled))
		FreeDeepSkips(orbits);
}

// Keeps the orbits' tiny values, by increasing index; false when there is
// no memory for them.
bool KeepTiny(std::vector<TinyReference>* tiny, DeepOrbits* orbits)
{
	std::sort(tiny->begin(), tiny->end(),
		[](const TinyReference& a, const TinyReference& b) { return a.index < b.index; });
	orbits->tinyCount = (long)tiny->size();
	if (tiny->empty())
		return true;
	orbits->tiny = (TinyReference*)malloc(tiny->size() * sizeof(TinyReference));
	if (orbits->tiny == nullptr)
		return false;
	std::copy(tiny->begin(), tiny->end(), orbits->tiny);
	return true;
}

// Complete orbits get their table of runs; orbits cut short by a cancel,
// or a cancel while the table is weighed, leave nothing: their memory goes
// at once.
status_t Completed(const ViewParameters* view, long width, long height, DeepOrbits* orbits,
	std::vector<TinyReference>* tiny, const DeepCancelTest& cancelled)
{
	if (orbits->startLength > 0 && orbits->criticalLength > 0) {
		if (!KeepTiny(tiny, orbits)) {
			FreeDeepOrbits(orbits);
			return B_NO_MEMORY;
		}
		AddDeepSkips(view, width, height, orbits, cancelled);
		if (!cancelled || !cancelled())
			return B_OK;
	}
	FreeDeepOrbits(orbits);
	return B_CANCELED;
}

status_t MakeOrbits(const ViewParameters* view, long width, long height,
	DeepOrbits* orbits, const DeepCancelTest& cancelled)
{
	// Each orbit has at most MaxIterations + 1 values (the orbit of 0 at
	// least two) and the 0 after them.
	long steps = std::max(view->MaxIterations, 1L);
	if (steps > (long)(PTRDIFF_MAX / (2 * sizeof(Complex))) - 32)
		return B_NO_MEMORY;
	// The Julia maps' reference orbit begins one past a multiple of the
	// shortest run, as their orbit of 0 begins its runs at 1, so that the
	// lanes find where runs start on either from the index alone.
	long run = 1L << kSkipFirstLevel;
	long region = (steps + 2 + run - 1) / run * run;
	long total = view->FractalID == kMandelbrotSet ? region : 2 * region + run;
	orbits->values = (Complex*)malloc(total * sizeof(Complex));
	if (orbits->values == nullptr)
		return B_NO_MEMORY;
	orbits->refColumn = width / 2;
	orbits->refRow = height / 2;
	std::vector<TinyReference> tiny;

	OrbitValues v(DeepPrecision(view, width, height));
	// The reference pixel's point: the top-left corner moved by whole pixels.
	mpfr_set_d(v.t, view->PixelWidth, MPFR_RNDN);
	mpfr_mul_2si(v.t, v.t, view->PixelScale, MPFR_RNDN);
	mpfr_mul_si(v.t, v.t, orbits->refColumn, MPFR_RNDN);
	mpfr_add(v.xx, view->PreciseTopLeft.real, v.t, MPFR_RNDN);
	mpfr_set_d(v.t, view->PixelWidth, MPFR_RNDN);
	mpfr_mul_2si(v.t, v.t, view->PixelScale, MPFR_RNDN);
	mpfr_mul_si(v.t, v.t, orbits->refRow, MPFR_RNDN);
	mpfr_sub(v.yy, view->PreciseTopLeft.imag, v.t, MPFR_RNDN);

	if (view->FractalID == kMandelbrotSet) {
		mpfr_set(v.cr, v.xx, MPFR_RNDN);
		mpfr_set(v.ci, v.yy, MPFR_RNDN);
		mpfr_set_zero(v.x, 1);
		mpfr_set_zero(v.y, 1);
		orbits->criticalLength = StoreOrbit(v, view, 2, orbits->values, 0, &tiny, cancelled);
		orbits->startIndex = 0;
		orbits->startLength = orbits->criticalLength;
		return Completed(view, width, height, orbits, &tiny, cancelled);
	}
	mpfr_set(v.x, v.xx, MPFR_RNDN);
	mpfr_set(v.y, v.yy, MPFR_RNDN);
	mpfr_set_d(v.cr, view->ConstantC.real, MPFR_RNDN);
	mpfr_set_d(v.ci, view->ConstantC.imag, MPFR_RNDN);
	orbits->startIndex = region + 1;
	orbits->startLength = StoreOrbit(v, view, 1, orbits->values, orbits->startIndex, &tiny,
		cancelled);
	mpfr_set_zero(v.x, 1);
	mpfr_set_zero(v.y, 1);
	orbits->criticalLength = orbits->startLength == 0 ? 0
		: StoreOrbit(v, view, 2, orbits->values, 0, &tiny, cancelled);
	return Completed(view, width, height, orbits, &tiny, cancelled);
}

} // namespace

// The list of tiny values grows as the orbit is made, one for each of its
// steps at most: a list that cannot grow is a lack of memory like any other.
status_t MakeDeepOrbits(const ViewParameters* view, long width, long height,
	DeepOrbits* orbits, const DeepCancelTest& cancelled)
{
	orbits->values = nullptr;
	orbits->skips = nullptr;
	orbits->tiny = nullptr;
	orbits->tinyCount = 0;
	try {
		return MakeOrbits(view, width, height, orbits, cancelled);
	} catch (const std::bad_alloc&) {
		FreeDeepOrbits(orbits);
		return B_NO_MEMORY;
	}
}

void FreeDeepOrbits(DeepOrbits* orbits)
{
	FreeDeepSkips(orbits);
	free(orbits->values);
	orbits->values = nullptr;
	free(orbits->tiny);
	orbits->tiny = nullptr;
	orbits->tinyCount = 0;
}
