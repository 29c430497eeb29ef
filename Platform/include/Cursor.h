#ifndef _CURSOR_H
#define _CURSOR_H

#include <SupportDefs.h>
#include <array>

// A cursor built from the 68-byte one-bit layout: size (16), bits per pixel
// (1), hot-spot row, hot-spot column, 32 bytes of image, 32 bytes of mask,
// each 16 rows of 2 bytes with the most significant bit leftmost.
class BCursor {
public:
	explicit BCursor(const void* cursorData);
	~BCursor();

	status_t InitCheck() const;
	int32 HotSpotRow() const;
	int32 HotSpotColumn() const;
	// Image and mask bits of the pixel (row, column), 0..15 each.
	bool ImageBit(int32 row, int32 column) const;
	bool MaskBit(int32 row, int32 column) const;

private:
	std::array<uint8, 68> fData{};
	status_t fStatus;
};

#endif
