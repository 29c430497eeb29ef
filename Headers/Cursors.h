#ifndef CURSORS_H
#define CURSORS_H

#include <SupportDefs.h>

#include <array>

// A cursor image in the one-bit layout that BCursor takes: size 16, one bit
// per pixel, hot-spot row and column, then 16 rows of image bits and 16 rows
// of mask bits, two bytes a row with the leftmost pixel in the top bit.
typedef std::array<uint8, 68> CursorImage;

extern const CursorImage kArrowCursor;
extern const CursorImage kPencilCursor;
extern const CursorImage kFatPencilCursor;
extern const CursorImage kSputnikCursor;
extern const CursorImage kAddPointCursor;
extern const CursorImage kSlideZoneCursor;
extern const CursorImage kFlagCursor;
extern const CursorImage kEyeDropperCursor;
extern const CursorImage kPaintBrushCursor;

#endif
