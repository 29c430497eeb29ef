#ifndef TINY_NUMBERS_H
#define TINY_NUMBERS_H

// A scope in which the processor treats subnormal doubles as zero, for the
// deep kernel alone. From pixel widths of about 1e-154 down, the squares of
// the pixels' differences fall below the smallest normal double, and every
// operation on such a number takes the processor's slow path, three to four
// times slower. Those squares are only ever added to numbers some hundred
// orders of magnitude larger, or compared with a pixel's own square modulus,
// which is a normal number unless the orbit lands on 0 itself: a zero in
// their place gives the same sums and the same comparisons. The exact kernel
// runs outside any such scope, so its arithmetic stays IEEE's to the bit.

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>

class FlushTinyToZero {
public:
	FlushTinyToZero() : fSaved(_mm_getcsr()) { _mm_setcsr(fSaved | kFlushToZero | kZeroOperands); }
	~FlushTinyToZero() { _mm_setcsr(fSaved); }
	FlushTinyToZero(const FlushTinyToZero&) = delete;
	FlushTinyToZero& operator=(const FlushTinyToZero&) = delete;

private:
	// The control register's bits: results too small for a normal double
	// become zero (FTZ), and subnormal operands are read as zero (DAZ).
	static constexpr unsigned kFlushToZero = 0x8000;
	static constexpr unsigned kZeroOperands = 0x0040;

	unsigned fSaved;
};
#else
// Elsewhere the deep kernel keeps the processor's own mode.
class FlushTinyToZero {};
#endif

#endif
