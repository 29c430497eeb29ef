#ifndef _BITMAP_H
#define _BITMAP_H

#include <GraphicsDefs.h>
#include <Rect.h>
#include <memory>

// An off-screen image. In B_RGB32 each pixel is 4 bytes: blue, green, red and
// a byte that is not displayed; rows are BytesPerRow() bytes apart with no
// padding. Bounds (0, 0, 313, 320) give 314 x 321 pixels.
// When the pixel memory cannot be obtained the bitmap is still constructed,
// InitCheck() answers B_NO_MEMORY, IsValid() false and Bits() null.
class BBitmap {
public:
	BBitmap(BRect bounds, color_space space, bool acceptsViews = false,
		bool needsContiguous = false);
	~BBitmap();
	BBitmap(const BBitmap&) = delete;
	BBitmap& operator=(const BBitmap&) = delete;

	status_t InitCheck() const;
	bool IsValid() const;
	BRect Bounds() const;
	color_space ColorSpace() const;
	void* Bits() const;
	int32 BitsLength() const;
	int32 BytesPerRow() const;

private:
	BRect fBounds;
	color_space fSpace;
	int32 fBytesPerRow;
	int32 fLength;
	std::unique_ptr<uint8[]> fBits;
};

#endif
