// Character boundaries in UTF-8 text. A boundary is any offset that does not
// fall on a continuation byte (10xxxxxx); malformed bytes count as one
// character each, so every offset range stays well defined.
#ifndef PLATFORM_INTERFACE_UTF8_H
#define PLATFORM_INTERFACE_UTF8_H

#include <SupportDefs.h>

#include <algorithm>
#include <string>

namespace utf8 {

inline bool IsContinuation(char byte)
{
	return ((uint8)byte & 0xc0) == 0x80;
}

// The offset clamped to the text and moved back to the start of its character.
inline int32 Snap(const std::string& text, int32 offset)
{
	offset = std::clamp<int32>(offset, 0, (int32)text.size());
	while (offset > 0 && offset < (int32)text.size() && IsContinuation(text[offset]))
		offset--;
	return offset;
}

inline int32 Previous(const std::string& text, int32 offset)
{
	if (offset <= 0)
		return 0;
	return Snap(text, offset - 1);
}

inline int32 Next(const std::string& text, int32 offset)
{
	int32 size = (int32)text.size();
	if (offset >= size)
		return size;
	offset++;
	while (offset < size && IsContinuation(text[offset]))
		offset++;
	return offset;
}

// The longest prefix of bytes[0, length) that holds whole characters only and
// is at most limit bytes long.
inline int32 FitWhole(const char* bytes, int32 length, int32 limit)
{
	if (length <= limit)
		return length;
	int32 cut = std::max<int32>(limit, 0);
	while (cut > 0 && IsContinuation(bytes[cut]))
		cut--;
	return cut;
}

// The text with every character that is not well-formed UTF-8 replaced by
// U+FFFD, one for each character as Next() steps over them (a stray byte
// with the continuation bytes after it is one). Noncharacters (U+FDD0 to
// U+FDEF, U+xxFFFE and U+xxFFFF) are replaced too, since cairo refuses them
// as it refuses malformed text. Text that is well formed comes back as it is.
std::string Repaired(const std::string& text);

} // namespace utf8

#endif
