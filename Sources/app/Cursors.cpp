// The images of the application's cursors, drawn as text pictures and
// packed into the one-bit layout at compile time.

#include <Cursors.h>

namespace {

// Each picture is 16 rows of 16 pixels: 'X' is a black pixel, '.' a white
// one and a blank lets the screen show through.
typedef char CursorArt[16][17];

constexpr CursorImage MakeCursor(uint8 hotRow, uint8 hotColumn, const CursorArt& art,
	bool masked = true)
{
	CursorImage image{};
	image[0] = 16;
	image[1] = 1;
	image[2] = hotRow;
	image[3] = hotColumn;
	for (int row = 0; row < 16; row++) {
		for (int column = 0; column < 16; column++) {
			char pixel = art[row][column];
			int byte = 2 * row + column / 8;
			uint8 bit = (uint8)(0x80 >> (column % 8));
			if (pixel == 'X')
				image[4 + byte] |= bit;
			if (masked && (pixel == 'X' || pixel == '.'))
				image[36 + byte] |= bit;
		}
	}
	return image;
}

constexpr CursorArt kArrowArt = {
	"XX              ",
	"X.X             ",
	"X..X            ",
	"X...X           ",
	"X....X          ",
	"X.....X         ",
	"X......X        ",
	"X.......X       ",
	"X........X      ",
	"X.....XXXXX     ",
	"X..X..X         ",
	"X.X X..X        ",
	"XX  X..X        ",
	"X    X..X       ",
	"     X..X       ",
	"      XX        ",
};

constexpr CursorArt kPencilArt = {
	"           XXX  ",
	"          X...X ",
	"         X.X...X",
	"        X.X...X ",
	"       X.X...X  ",
	"      X.X...X   ",
	"     X.X...X    ",
	"    X.X...X     ",
	"   X.X...X      ",
	"  X.X...X       ",
	"  XX...X        ",
	" X.X..X         ",
	" X..XX          ",
	"X.XX            ",
	"XX              ",
	"X               ",
};

constexpr CursorArt kFatPencilArt = {
	"          XXXX  ",
	"         X....X ",
	"        X.XX...X",
	"       X.XX....X",
	"      X.XX....X ",
	"     X.XX....X  ",
	"    X.XX....X   ",
	"   X.XX....X    ",
	"  X.XX....X     ",
	"  XXX....X      ",
	" X..X...X       ",
	" X...XXX        ",
	"X.XX..X         ",
	"XXXXXX          ",
	"XXX             ",
	"X               ",
};

constexpr CursorArt kSputnikArt = {
	"X               ",
	" X              ",
	"  X      XXXX   ",
	"   X   XX....XX ",
	"    X X........X",
	"     XX........X",
	"      X....XX..X",
	"     XX....XX..X",
	"    X X........X",
	"   X  X........X",
	"  X    XX....XX ",
	" X       XXXX   ",
	"X         X     ",
	"          X     ",
	"         X      ",
	"        X       ",
};

constexpr CursorArt kAddPointArt = {
	"                ",
	"                ",
	"     XXXXX      ",
	"    X.....X     ",
	"   X.......X    ",
	"  X...XXX...X   ",
	"  X..XXXXX..X   ",
	"  X..XXXXX..X   ",
	"  X..XXXXX..X   ",
	"  X...XXX...X   ",
	"   X.......X    ",
	"    X.....X     ",
	"     XXXXX      ",
	"                ",
	"                ",
	"                ",
};

constexpr CursorArt kSlideZoneArt = {
	"       XX       ",
	"   XX X..XXX    ",
	"  X..XX..X..X   ",
	"  X..XX..X..X X ",
	"   X..X..X..XX.X",
	"   X..X..X..X..X",
	" XX X.......X..X",
	"X..XX..........X",
	"X...X.........X ",
	" X............X ",
	"  X...........X ",
	"  X..........X  ",
	"   X.........X  ",
	"    X.......X   ",
	"     X......X   ",
	"     XXXXXXXX   ",
};

constexpr CursorArt kFlagArt = {
	"XXXXXXXXXXX     ",
	"XXXXXXXXXXXXX   ",
	"XXXXXXXXXXXXXXX ",
	"XXXXXXXXXXXXXXXX",
	"XXXXXXXXXXXXXXX ",
	"XXXXXXXXXXXXX   ",
	"XXXXXXXXXXX     ",
	"XX              ",
	"XX              ",
	"XX              ",
	"XX              ",
	"XX              ",
	"XX              ",
	"XX              ",
	"XX              ",
	"XX              ",
};

constexpr CursorArt kEyeDropperArt = {
	"            XXX ",
	"           XXXXX",
	"          XXXXXX",
	"        X.XXXXXX",
	"         X.XXXX ",
	"        X.X.X   ",
	"       X...X X  ",
	"      X...X     ",
	"     X...X      ",
	"    X...X       ",
	"   X...X        ",
	"  X...X         ",
	" X...X          ",
	" X..X           ",
	"X.XX            ",
	" X              ",
};

} // namespace

const CursorImage kArrowCursor = MakeCursor(0, 0, kArrowArt);
const CursorImage kPencilCursor = MakeCursor(15, 0, kPencilArt);
const CursorImage kFatPencilCursor = MakeCursor(15, 0, kFatPencilArt);
const CursorImage kSputnikCursor = MakeCursor(6, 11, kSputnikArt);
const CursorImage kAddPointCursor = MakeCursor(7, 7, kAddPointArt);
const CursorImage kSlideZoneCursor = MakeCursor(10, 8, kSlideZoneArt);
// The flag has no mask bits at all.
const CursorImage kFlagCursor = MakeCursor(15, 0, kFlagArt, false);
const CursorImage kEyeDropperCursor = MakeCursor(14, 0, kEyeDropperArt);
// The paint brush uses the dropper's picture, byte for byte.
const CursorImage kPaintBrushCursor = kEyeDropperCursor;
