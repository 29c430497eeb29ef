// Cursors from the 68-byte one-bit layout.

#include <Cursor.h>

#include <gtest/gtest.h>

#include <array>

namespace {

// A 16 x 16 cursor whose image is a diagonal from the top left and whose
// mask covers the left half of every row.
std::array<uint8, 68> DiagonalCursor(uint8 size = 16, uint8 depth = 1)
{
	// The braces zero the array, so bytes not set below, such as the right half of the mask, stay
	// clear.
	std::array<uint8, 68> data{};
	data[0] = size;
	data[1] = depth;
	data[2] = 7;
	data[3] = 3;
	for (int row = 0; row < 16; row++) {
		// Two bytes per row, highest bit leftmost. Row 9 gives index 4 + 18 + 1 = 23 and 0x80 >> 1
		// = 0x40, which is column 9.
		data[4 + row * 2 + row / 8] = (uint8)(0x80 >> (row % 8));
		// The mask follows the 32 image bytes, at 4 + 32 = 36.
		data[36 + row * 2] = 0xff;
	}
	return data;
}

TEST(Cursor, ReadsHotSpotImageAndMask)
{
	std::array<uint8, 68> data = DiagonalCursor();
	BCursor cursor(data.data());
	ASSERT_EQ(cursor.InitCheck(), B_OK);
	EXPECT_EQ(cursor.HotSpotRow(), 7);
	EXPECT_EQ(cursor.HotSpotColumn(), 3);
	for (int row = 0; row < 16; row++) {
		for (int column = 0; column < 16; column++) {
			EXPECT_EQ(cursor.ImageBit(row, column), row == column) << row << "," << column;
			EXPECT_EQ(cursor.MaskBit(row, column), column < 8) << row << "," << column;
		}
	}
	// Positions outside the 16 x 16 square read as clear bits.
	EXPECT_FALSE(cursor.ImageBit(16, 0));
	EXPECT_FALSE(cursor.MaskBit(0, -1));
}

TEST(Cursor, KeepsItsOwnCopyOfTheImage)
{
	std::array<uint8, 68> data = DiagonalCursor();
	BCursor cursor(data.data());
	// Wiping the source would show up below if the cursor had kept only the pointer.
	data.fill(0);
	EXPECT_TRUE(cursor.ImageBit(5, 5));
	EXPECT_EQ(cursor.HotSpotRow(), 7);
}

TEST(Cursor, RejectsAWrongHeader)
{
	struct Case {
		uint8 size;
		uint8 depth;
	};
	// Size alone wrong, depth alone wrong, both zero, and the two right values swapped.
	for (Case c : {Case{32, 1}, Case{16, 8}, Case{0, 0}, Case{1, 16}}) {
		std::array<uint8, 68> data = DiagonalCursor(c.size, c.depth);
		EXPECT_EQ(BCursor(data.data()).InitCheck(), B_BAD_VALUE)
			<< int(c.size) << " " << int(c.depth);
	}
	EXPECT_EQ(BCursor(nullptr).InitCheck(), B_BAD_VALUE);
}

} // namespace
