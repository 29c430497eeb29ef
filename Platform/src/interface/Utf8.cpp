// Repairing text that is not valid UTF-8 before it is drawn or measured.

#include "interface/Utf8.h"

namespace utf8 {

namespace {

const char kReplacement[] = "\xef\xbf\xbd";

// The number of bytes of the character a lead byte begins, or 0 for a byte
// that begins none.
int32 SequenceLength(uint8 lead)
{
	if (lead < 0x80)
		return 1;
	if (lead >= 0xc2 && lead <= 0xdf)
		return 2;
	if (lead >= 0xe0 && lead <= 0xef)
		return 3;
	if (lead >= 0xf0 && lead <= 0xf4)
		return 4;
	return 0;
}

// Whether bytes[0, length) are one character cairo accepts: well formed,
// neither overlong nor a surrogate nor above U+10FFFF, and no noncharacter.
bool IsWholeCharacter(const char* bytes, int32 length)
{
	uint8 lead = (uint8)bytes[0];
	if (SequenceLength(lead) != length)
		return false;
	if (length == 1)
		return true;
	static const uint32 kLeadMask[] = {0, 0, 0x1f, 0x0f, 0x07};
	static const uint32 kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
	uint32 code = lead & kLeadMask[length];
	for (int32 i = 1; i < length; i++)
		code = (code << 6) | ((uint8)bytes[i] & 0x3f);
	if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
		return false;
	return !(code >= 0xfdd0 && code <= 0xfdef) && (code & 0xfffe) != 0xfffe;
}

} // namespace

std::string Repaired(const std::string& text)
{
	std::string repaired;
	repaired.reserve(text.size());
	int32 size = (int32)text.size();
	for (int32 start = 0; start < size;) {
		int32 end = Next(text, start);
		if (IsWholeCharacter(text.data() + start, end - start))
			repaired.append(text, start, end - start);
		else
			repaired += kReplacement;
		start = end;
	}
	return repaired;
}

} // namespace utf8
