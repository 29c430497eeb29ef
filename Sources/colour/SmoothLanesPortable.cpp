// The smooth fractions on the compiler's generic vectors as the baseline
// instruction set builds them (SSE2 on x86-64).

#include "SmoothRuleParts.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kFractionLanes = 8;
typedef float Floats __attribute__((vector_size(32)));
typedef int Ints __attribute__((vector_size(32)));

inline void SplitModuli(const double* moduli, double radiusSquared, Ints* significandBits,
	Ints* exponent, Ints* escaped)
{
	for (int l = 0; l < kFractionLanes; l++) {
		uint64_t bits;
		std::memcpy(&bits, moduli + l, sizeof bits);
		(*significandBits)[l] = (int)((bits >> 29) & 0x007fffff);
		(*exponent)[l] = (int)((bits >> 52) & 0x7ff);
		(*escaped)[l] = moduli[l] >= radiusSquared && moduli[l] < __builtin_inf() ? -1 : 0;
	}
}

inline bool NoLaneSet(Ints mask)
{
	const Ints none = {};
	return std::memcmp(&mask, &none, sizeof mask) == 0;
}

#include "SmoothLanes.h"

} // namespace

void PortableSmoothFractions(const SmoothRule* rule, const double* moduli, float* fractions,
	size_t count)
{
	SmoothFractionLanes(*rule, moduli, fractions, count);
}
