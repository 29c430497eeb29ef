// Breaking a text view's text into the lines it is drawn in.
#ifndef PLATFORM_INTERFACE_TEXT_LAYOUT_H
#define PLATFORM_INTERFACE_TEXT_LAYOUT_H

#include <Font.h>

#include <string>
#include <vector>

// Byte range [start, end) of one drawn line; the line break itself, if any,
// lies at end and belongs to no line.
struct TextLine {
	int32 start;
	int32 end;
};

// Lines break at every '\n'. With wrapping on, a line that would be wider
// than width breaks after its last space that still fits, or between
// characters when it has none. There is always at least one line.
std::vector<TextLine> LayOutText(const std::string& text, const BFont& font, float width,
	bool wrap);

// Index of the line that holds the offset (a caret at a break belongs to the
// line before it).
size_t LineOfOffset(const std::vector<TextLine>& lines, int32 offset);

#endif
