#ifndef FRACTAL_FORMS_H
#define FRACTAL_FORMS_H

// The fifteen fractal forms, one row each: the code a fractal is made from,
// the texts the user sees, the defaults of a new record and what the kernels
// know of each map. Everything here is constexpr data, and the templates
// are used only in constant expressions (FormOf is compiled once, in
// FractalForms.cpp): the fast kernels are compiled per instruction set, and
// an inline function could be emitted by a file compiled for a wider set and
// stand in for every other use at link time.
// The steps themselves stay where each kernel writes them, one branch a form
// (FractalKernelReference.cpp, FractalKernelMaps.h, Bench/PlainKernel.h). A
// form left without its step fails to compile in the last two; the
// reference keeps its default for an identifier that names no form, and the
// tests that compare the fast paths with it take every row.

#include <Geometry.h>

#include <cstddef>
#include <utility>

// A fractal's FractalID is its row in kFractalForms; the forms below are the
// ones the code treats by name.
constexpr long kMandelbrotSet = 0;		// Z*Z + P, Z starting at 0
constexpr long kJuliaSquarePlusC = 1;	// Z*Z + C
constexpr long kJuliaCubePlusC = 4;		// Z^3 + C

// A form's code is kFirstFormCode plus its FractalID.
constexpr long kFirstFormCode = 3001;

// What a new record of the form starts with (Fractal's fields of the same
// names).
struct FormDefaults {
	long MaxIterations;
	double MaxModulus;
	Complex ConstantC;
	Complex ConstantD;
	Complex TopLeft;
	Complex BotRight;
};

// The defaults every form starts from, and those of a code that names no form.
constexpr FormDefaults kCommonDefaults = {50, 5.0, {0.2, 0.1}, {0.0, 0.0}, {-2.0, 2.0},
	{2.0, -2.0}};

// A factor of a growth bound: 1, |C| or |D|.
enum class GrowthFactor { kOne, kAbsC, kAbsD };

// How a rational map grows, for the proof that its escapes last
// (EscapeIsLasting): the step is Z <- T + S with |T| = a |Z|^degree and
// |S| <= b / |Z|^m, where m = -1 states |S| <= b |Z| (the Mandelbrot set's
// point P, which an escaped |Z| never falls below).
struct FormGrowth {
	bool known;
	GrowthFactor a;
	GrowthFactor b;
	int m;
};

// The maps whose growth is not bounded so.
constexpr FormGrowth kNoGrowth = {false, GrowthFactor::kOne, GrowthFactor::kOne, 0};

struct FractalForm {
	long code;
	// The new-fractal dialog's pop-up item.
	const char* label;
	// The map as the information bar writes it.
	const char* mapText;
	FormDefaults defaults;
	// The power of Z that dominates the map far from 0; 0 for the
	// transcendental maps, which have none.
	int degree;
	// True when a divisor near zero ends the orbit.
	bool hasGuard;
	// True when the step is made of products, quotients and sums only, which
	// the block kernel can run.
	bool isRational;
	// A guard can fire only where the divisor's squared modulus is below
	// this: maps that guard the divisor itself fire below 2e-6, maps that
	// guard Z and divide by its square or cube below 1e-11; both lie above
	// the 1e-10 under which the quotient takes its fixed factor. 0 for the
	// maps without a quotient.
	double nearZeroDivisor;
	FormGrowth growth;
	// True when the deep path follows the map's orbits: the difference of
	// two of them has an exact polynomial recurrence.
	bool hasDeepPath;
};

constexpr FractalForm kFractalForms[] = {
	{3001, "Mandelbrot Set", "Z*Z + C", kCommonDefaults,
		/* degree */ 2, /* guard */ false, /* rational */ true, /* near zero */ 0.0,
		/* growth */ {true, GrowthFactor::kOne, GrowthFactor::kOne, -1}, /* deep */ true},
	{3002, "Julia Set Z <-- Z*Z + C", "Z*Z + C",
		{198, 5.0, {0.4, 0.21}, {0.0, 0.0}, {0.57428651, 0.75872432}, {0.64000087, 0.69154033}},
		/* degree */ 2, /* guard */ false, /* rational */ true, /* near zero */ 0.0,
		/* growth */ {true, GrowthFactor::kOne, GrowthFactor::kAbsC, 0}, /* deep */ true},
	{3003, "Julia Set Z <-- Z*Z + C/Z", "Z*Z + C/Z",
		{177, 5.0, {0.16, 0.1}, {0.0, 0.0}, {0.0100792, 0.448012}, {0.1926208, 0.261388}},
		/* degree */ 2, /* guard */ true, /* rational */ true, /* near zero */ 2.1e-6,
		/* growth */ {true, GrowthFactor::kOne, GrowthFactor::kAbsC, 1}, /* deep */ false},
	{3004, "Julia Set Z <-- Z*Z + C/Z^2", "Z*Z + C/Z^2",
		{133, 5.0, {0.1, 0.06}, {0.0, 0.0}, {-1.04755, 0.732}, {-0.20245, -0.132}},
		/* degree */ 2, /* guard */ true, /* rational */ true, /* near zero */ 2.1e-6,
		/* growth */ {true, GrowthFactor::kOne, GrowthFactor::kAbsC, 2}, /* deep */ false},
	{3005, "Julia Set Z <-- Z^3 + C", "Z^3 + C",
		{133, 5.0, {0.515, 0.09}, {0.0, 0.0}, {-0.9774208, 0.447012}, {-0.7948792, 0.260388}},
		/* degree */ 3, /* guard */ false, /* rational */ true, /* near zero */ 0.0,
		/* growth */ {true, GrowthFactor::kOne, GrowthFactor::kAbsC, 0}, /* deep */ true},
	{3006, "Julia Set Z <-- Z^3 + C/Z", "Z^3 + C/Z",
		{240, 5.0, {0.265, 0.1067}, {0.0, 0.0}, {-0.7876, 0.7884}, {0.0575, -0.0756}},
		/* degree */ 3, /* guard */ true, /* rational */ true, /* near zero */ 2.1e-6,
		/* growth */ {true, GrowthFactor::kOne, GrowthFactor::kAbsC, 1}, /* deep */ false},
	{3007, "Julia Set Z <-- Z^3 + C/Z^2", "Z^3 + C/Z^2",
		{177, 5.0, {0.11, 0.0695}, {0.0, 0.0}, {-0.5165208, 0.415712}, {-0.3339792, 0.229088}},
		/* degree */ 3, /* guard */ true, /* rational */ true, /* near zero */ 2e-10,
		/* growth */ {true, GrowthFactor::kOne, GrowthFactor::kAbsC, 2}, /* deep */ false},
	{3008, "Julia Set Z <-- Z^3 + C/Z^3", "Z^3 + C/Z^3",
		{177, 5.0, {0.148, 0.04}, {0.0, 0.0}, {-0.8396708, 0.064812}, {-0.6571292, -0.121812}},
		/* degree */ 3, /* guard */ true, /* rational */ true, /* near zero */ 2e-10,
		/* growth */ {true, GrowthFactor::kOne, GrowthFactor::kAbsC, 3}, /* deep */ false},
	{3009, "Julia Set Z <-- C*Z + D/Z", "C*Z + D/Z",
		{600, 5.0, {0.28, 0.449}, {0.72, -0.449}, {-3.24925, 3.6097}, {0.66325, -0.3903}},
		/* degree */ 1, /* guard */ true, /* rational */ true, /* near zero */ 2.1e-6,
		/* growth */ {true, GrowthFactor::kAbsC, GrowthFactor::kAbsD, 1}, /* deep */ false},
	{3010, "Julia Set Z <-- C*Z + D/Z^2", "C*Z + D/Z^2",
		{240, 5.0, {0.265, 0.091}, {0.735, -0.091}, {-1.6105, -0.455}, {-0.202, -1.895}},
		/* degree */ 1, /* guard */ true, /* rational */ true, /* near zero */ 2e-10,
		/* growth */ {true, GrowthFactor::kAbsC, GrowthFactor::kAbsD, 2}, /* deep */ false},
	{3011, "Julia Set Z <-- C*Z*Z + D/Z^2", "C*Z*Z+D/Z^2",
		{100, 10.0, {0.2, 0.1}, {0.8, -0.1}, {-0.5287708, 0.205812}, {-0.3462292, 0.019188}},
		/* degree */ 2, /* guard */ true, /* rational */ true, /* near zero */ 2e-10,
		/* growth */ {true, GrowthFactor::kAbsC, GrowthFactor::kAbsD, 2}, /* deep */ false},
	{3012, "Julia Set Z <-- C*exp(Z)", "C*exp(Z)",
		{150, 5.4, {0.85, 0.9}, {0.0, 0.0}, {-2.67515692, 1.61383325}, {4.21152056, -5.03120643}},
		/* degree */ 0, /* guard */ false, /* rational */ false, /* near zero */ 0.0,
		/* growth */ kNoGrowth, /* deep */ false},
	{3013, "Julia Set Z <-- C/sin(Z)", "C/sin(Z)",
		{1000, 5.0, {0.15, 0.6}, {0.0, 0.0}, {-2.0, 2.0}, {2.0, -2.0}},
		/* degree */ 0, /* guard */ true, /* rational */ false, /* near zero */ 2.1e-6,
		/* growth */ kNoGrowth, /* deep */ false},
	{3014, "Julia Set Z <-- C/cos(Z)", "C/cos(Z)",
		{400, 5.0, {0.81, 0.06}, {0.0, 0.0}, {-2.0, 2.0}, {2.0, -2.0}},
		/* degree */ 0, /* guard */ true, /* rational */ false, /* near zero */ 2.1e-6,
		/* growth */ kNoGrowth, /* deep */ false},
	{3015, "Julia Set Z <-- C/tan(Z)", "C/tan(Z)",
		{400, 5.0, {0.15, 0.95}, {0.0, 0.0}, {-2.0, 2.0}, {2.0, -2.0}},
		/* degree */ 0, /* guard */ true, /* rational */ false, /* near zero */ 2.1e-6,
		/* growth */ kNoGrowth, /* deep */ false},
};

// The forms are made from the codes kFirstFormCode ..
// kFirstFormCode + kFormCount - 1.
constexpr long kFormCount = sizeof(kFractalForms) / sizeof(kFractalForms[0]);

constexpr bool FormCodesRunInOrder()
{
	for (long id = 0; id < kFormCount; id++)
		if (kFractalForms[id].code != kFirstFormCode + id)
			return false;
	return true;
}
static_assert(FormCodesRunInOrder(), "each row's code is kFirstFormCode plus its FractalID");

// The row of a FractalID, or nullptr when the identifier names no form.
const FractalForm* FormOf(long FractalID);

// False for every form: a step written one branch a form ends in
// static_assert(kNoStepFor<Map>, ...), so that a form without its branch
// fails to compile instead of taking another form's step.
template <int Map>
constexpr bool kNoStepFor = false;

// Entry<id>::Run for every FractalID in order, as the array `entries`: the
// dispatch from a fractal's FractalID to a kernel instantiated per form.
template <class Function>
struct EveryForm {
	Function entries[kFormCount];
};

template <template <int> class Entry, std::size_t... Ids>
constexpr EveryForm<decltype(&Entry<0>::Run)> EveryFormEntry(std::index_sequence<Ids...>)
{
	return EveryForm<decltype(&Entry<0>::Run)>{{&Entry<(int)Ids>::Run...}};
}

template <template <int> class Entry>
constexpr EveryForm<decltype(&Entry<0>::Run)> EveryFormEntry()
{
	return EveryFormEntry<Entry>(std::make_index_sequence<kFormCount>());
}

#endif
