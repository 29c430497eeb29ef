#ifndef SMOOTH_LANES_H
#define SMOOTH_LANES_H

// The smooth fractions of many final moduli, written once over float lanes
// of the compiler's generic vectors and compiled per instruction set, as
// the kernels are. A file includes it inside an unnamed namespace, after
// SmoothRuleParts.h, <cmath> and <cstring>, and after defining
//   kFractionLanes, the lanes of a vector (8 or 16);
//   Floats and Ints, generic vectors of that many floats and 32-bit ints;
//   void SplitModuli(const double* moduli, double radiusSquared,
//       Ints* significandBits, Ints* exponent, Ints* escaped):
// for kFractionLanes moduli, the top 23 bits of each double's significand,
// its biased exponent, and -1 where radiusSquared <= modulus < infinity,
// else 0;
//   bool NoLaneSet(Ints mask): true when every lane of `mask` is 0.
// The build never fuses a multiply with an add, and every lane makes the
// same operations in the same order on every path, so each path finds the
// same fractions to the bit.

// What one render's fractions take from its rule, the divisions made once.
// A linear rule's logarithm is taken less log2 R^2's whole part (in the
// integer exponent, exactly) and its rest, so that the small difference
// log2(|Z|^2 / R^2) keeps a float's precision however large R is.
struct FloatRule {
	bool power;
	double radiusSquared;
	int exponentShift;
	float logShift;
	float inverseLogRadiusSquared;
	float inverseLogGrowth;
};

inline FloatRule FloatRuleOf(const SmoothRule& rule)
{
	FloatRule f = {rule.kind == SmoothRule::kPower, rule.radiusSquared, 0, 0,
		(float)(1 / rule.logRadiusSquared), (float)rule.inverseLogGrowth};
	if (!f.power) {
		f.exponentShift = (int)std::floor(rule.logRadiusSquared);
		f.logShift = (float)(rule.logRadiusSquared - f.exponentShift);
	}
	return f;
}

// log2 of a significand m in [sqrt(1/2), sqrt(2)): t = m - 1 is exact, and
// t P(t), P of degree 5 fitted at Chebyshev nodes, is within 4.2e-6 of
// log2 m in float arithmetic, which puts a fraction within 1e-5 of a count:
// a hundredth of the finest colour step, at one iteration a pass. P is
// summed by powers of t in pairs (Estrin's scheme), which takes three
// multiplications in a row where term after term takes five.
inline Floats SignificandLog2(Floats m)
{
	Floats t = m - 1.0f;
	Floats t2 = t * t;
	Floats low = (1.44270039f + t * -0.721195757f) + t2 * (0.479925573f + t * -0.366925776f);
	Floats high = 0.316898197f + t * -0.202289268f;
	return t * (low + (t2 * t2) * high);
}

// log2 x from a significand's bits (an IEEE float's, 1 <= m < 2) and its
// unbiased exponent, the significand folded into [sqrt(1/2), sqrt(2)).
inline Floats FoldedLog2(Ints significandBits, Ints exponent)
{
	Floats m = (Floats)(significandBits | 0x3f800000);
	Ints high = m > 1.41421356f;
	m = high ? m * 0.5f : m;
	exponent = high ? exponent + 1 : exponent;
	return __builtin_convertvector(exponent, Floats) + SignificandLog2(m);
}

inline Floats FloatLog2(Floats x)
{
	Ints bits = (Ints)x;
	return FoldedLog2(bits & 0x007fffff, ((bits >> 23) & 0xff) - 127);
}

// The fractions of kFractionLanes moduli: log2 |Z|^2 from the double's
// exponent and its significand's top 23 bits (in error by under 2^-23
// relative, 2e-7 in the logarithm, besides the polynomial's). A value that
// has not escaped, or is not finite, takes 0, and a vector of such values
// (points inside the set lie side by side) takes no logarithms. Inlined, so
// that its loop keeps the rule's constants in registers. Power: the rule is
// a power map's, not a linear one's.
template <bool Power>
__attribute__((always_inline)) inline Floats LaneFractions(const FloatRule& rule,
	const double* moduli)
{
	Ints significand, exponent, escaped;
	SplitModuli(moduli, rule.radiusSquared, &significand, &exponent, &escaped);
	if (NoLaneSet(escaped))
		return Floats{};
	exponent -= 1023 + rule.exponentShift;
	Floats logModulus = FoldedLog2(significand, exponent) - rule.logShift;
	Floats fall = Power
		? FloatLog2(logModulus * rule.inverseLogRadiusSquared) * rule.inverseLogGrowth
		: logModulus * rule.inverseLogGrowth;
	Floats fraction = 1.0f - fall;
	fraction = fraction < 0.0f ? 0.0f : fraction;
	fraction = fraction > 1.0f ? 1.0f : fraction;
	return escaped ? fraction : 0.0f;
}

// The fractions of count moduli; the last vector's missing lanes take the
// radius, whose fractions are not stored.
template <bool Power>
inline void FractionsOfKind(const FloatRule& rule, const double* moduli, float* fractions,
	size_t count)
{
	Floats out;
	size_t k = 0;
	for (; k + kFractionLanes <= count; k += kFractionLanes) {
		out = LaneFractions<Power>(rule, moduli + k);
		std::memcpy(fractions + k, &out, sizeof out);
	}
	if (k == count)
		return;
	double rest[kFractionLanes];
	for (int l = 0; l < kFractionLanes; l++)
		rest[l] = k + l < count ? moduli[k + l] : rule.radiusSquared;
	out = LaneFractions<Power>(rule, rest);
	for (size_t l = 0; k + l < count; l++)
		fractions[k + l] = out[l];
}

inline void SmoothFractionLanes(const SmoothRule& smooth, const double* moduli, float* fractions,
	size_t count)
{
	const FloatRule rule = FloatRuleOf(smooth);
	if (rule.power)
		FractionsOfKind<true>(rule, moduli, fractions, count);
	else
		FractionsOfKind<false>(rule, moduli, fractions, count);
}

#endif
