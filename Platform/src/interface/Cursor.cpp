// A cursor image in the 68-byte one-bit layout.

#include <Cursor.h>

#include <cstring>

namespace {

constexpr size_t kHeaderSize = 4;
constexpr size_t kPlaneSize = 32;
constexpr uint8 kSide = 16;
constexpr uint8 kBitsPerPixel = 1;

bool PlaneBit(const uint8* plane, int32 row, int32 column)
{
	if (row < 0 || row >= kSide || column < 0 || column >= kSide)
		return false;
	uint8 byte = plane[row * 2 + column / 8];
	return (byte >> (7 - column % 8)) & 1;
}

} // namespace

BCursor::BCursor(const void* cursorData)
	:
	fStatus(B_BAD_VALUE)
{
	if (cursorData == nullptr)
		return;
	std::memcpy(fData.data(), cursorData, fData.size());
	if (fData[0] == kSide && fData[1] == kBitsPerPixel)
		fStatus = B_OK;
}

BCursor::~BCursor() = default;

status_t BCursor::InitCheck() const
{
	return fStatus;
}

int32 BCursor::HotSpotRow() const
{
	return fData[2];
}

int32 BCursor::HotSpotColumn() const
{
	return fData[3];
}

bool BCursor::ImageBit(int32 row, int32 column) const
{
	return PlaneBit(fData.data() + kHeaderSize, row, column);
}

bool BCursor::MaskBit(int32 row, int32 column) const
{
	return PlaneBit(fData.data() + kHeaderSize + kPlaneSize, row, column);
}
