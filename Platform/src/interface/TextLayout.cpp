// Line breaking for BTextView.

#include "TextLayout.h"

#include "Utf8.h"

namespace {

// Where a wrapped line that starts at start and may run to end must break.
int32 WrapPoint(const std::string& text, int32 start, int32 end, const BFont& font, float width)
{
	int32 fit = start;
	int32 lastSpace = -1;
	for (int32 next = utf8::Next(text, start); next <= end && next > fit;
			next = utf8::Next(text, next)) {
		if (font.StringWidth(text.c_str() + start, next - start) > width)
			break;
		if (text[next - 1] == ' ')
			lastSpace = next;
		fit = next;
		if (next == end)
			return end;
	}
	if (lastSpace > start)
		return lastSpace;
	// Not even one character fits: take it anyway so the layout moves on.
	return fit > start ? fit : utf8::Next(text, start);
}

} // namespace

std::vector<TextLine> LayOutText(const std::string& text, const BFont& font, float width,
	bool wrap)
{
	std::vector<TextLine> lines;
	int32 size = (int32)text.size();
	int32 start = 0;
	while (true) {
		size_t found = text.find('\n', start);
		int32 end = found == std::string::npos ? size : (int32)found;
		while (wrap && start < end && font.StringWidth(text.c_str() + start, end - start) > width) {
			int32 cut = WrapPoint(text, start, end, font, width);
			lines.push_back({start, cut});
			start = cut;
		}
		lines.push_back({start, end});
		if (end == size)
			break;
		start = end + 1;
	}
	return lines;
}

size_t LineOfOffset(const std::vector<TextLine>& lines, int32 offset)
{
	for (size_t i = 0; i < lines.size(); i++) {
		if (offset <= lines[i].end)
			return i;
	}
	return lines.size() - 1;
}
