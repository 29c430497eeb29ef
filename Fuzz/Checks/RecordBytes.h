#ifndef FUZZ_RECORD_BYTES_H
#define FUZZ_RECORD_BYTES_H

// The values of a record taken from arbitrary bytes, for the checks that
// make records of their own.

#include <Rect.h>

#include <cstddef>
#include <cstdint>

namespace text_checks {

// Takes values from the front of the bytes; zeros once they run out.
class Bytes {
public:
	Bytes(const uint8_t* data, size_t size) : fData(data), fSize(size) {}
	bool Empty() const { return fSize == 0; }

	uint64_t Take(size_t count);
	// A whole number in [low, high].
	long Between(long low, long high);
	// Any finite double with a magnitude of at most `bound`.
	double Real(double bound);
	// A scale spread over the whole range of pixel widths.
	double PixelWidth();

private:
	const uint8_t* fData;
	size_t fSize;
};

// A frame the desktop can make, whose view has at least a pixel and no more
// than the bound. Only its top may be negative.
BRect Frame(Bytes* bytes);

} // namespace text_checks

#endif
