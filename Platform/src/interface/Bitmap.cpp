#include <Bitmap.h>

#include <cmath>
#include <new>

namespace {

int32 BytesPerPixel(color_space space)
{
	switch (space) {
		case B_RGB32:
		case B_RGBA32:
			return 4;
		case B_CMAP8:
		case B_GRAY8:
			return 1;
		default:
			return 0;
	}
}

} // namespace

BBitmap::BBitmap(BRect bounds, color_space space, bool, bool)
	: fBounds(bounds), fSpace(space), fBytesPerRow(0), fLength(0)
{
	double width = std::floor(bounds.right - bounds.left) + 1;
	double height = std::floor(bounds.bottom - bounds.top) + 1;
	int32 pixelBytes = BytesPerPixel(space);
	if (!(width >= 1 && height >= 1) || pixelBytes == 0)
		return;
	double length = width * pixelBytes * height;
	if (length > 0x7fffffff)
		return;
	fBits.reset(new (std::nothrow) uint8[(size_t)length]());
	if (fBits) {
		fBytesPerRow = (int32)width * pixelBytes;
		fLength = (int32)length;
	}
}

BBitmap::~BBitmap() = default;

status_t BBitmap::InitCheck() const
{
	return fBits ? B_OK : B_NO_MEMORY;
}

bool BBitmap::IsValid() const
{
	return fBits != nullptr;
}

BRect BBitmap::Bounds() const
{
	return fBounds;
}

color_space BBitmap::ColorSpace() const
{
	return fSpace;
}

void* BBitmap::Bits() const
{
	return fBits.get();
}

int32 BBitmap::BitsLength() const
{
	return fLength;
}

int32 BBitmap::BytesPerRow() const
{
	return fBytesPerRow;
}
