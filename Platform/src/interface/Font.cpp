/*
 * Keeps a font as plain values and leaves measuring to the cairo layer. BFont's setters only
 * store; StringWidth() and GetHeight() hand the whole object to interface::TextWidth() and
 * interface::FontHeight() at each call, so no metrics are kept here that a setter would have to
 * discard. The shared fonts are built through MakeFont() during static initialisation.
 */
#include <Font.h>

#include "interface/FontCairo.h"

#include <cstring>

namespace {

BFont MakeFont(const char* family, uint16 face)
{
	BFont font;
	font.SetFamily(family);
	font.SetFace(face);
	return font;
}

} // namespace

// Never destroyed: window threads may still draw while the process exits.
const BFont* be_plain_font = new BFont(MakeFont("DejaVu Sans", B_REGULAR_FACE));
const BFont* be_bold_font = new BFont(MakeFont("DejaVu Sans", B_BOLD_FACE));
const BFont* be_fixed_font = new BFont(MakeFont("DejaVu Sans Mono", B_REGULAR_FACE));

BFont::BFont()
	: fFamily("DejaVu Sans"), fSize(12), fFace(B_REGULAR_FACE), fSpacing(B_CHAR_SPACING)
{
}

void BFont::SetFamily(const char* family)
{
	if (family != nullptr)
		fFamily = family;
}

const char* BFont::Family() const
{
	return fFamily.c_str();
}

void BFont::SetSize(float size)
{
	// Zero, negative and NaN sizes fail this test and leave the old size in place.
	if (size > 0)
		fSize = size;
}

float BFont::Size() const
{
	return fSize;
}

void BFont::SetFace(uint16 face)
{
	fFace = face;
}

uint16 BFont::Face() const
{
	return fFace;
}

void BFont::SetSpacing(uint8 spacing)
{
	fSpacing = spacing;
}

uint8 BFont::Spacing() const
{
	return fSpacing;
}

float BFont::StringWidth(const char* string) const
{
	// A null string is 0 wide; strlen() must not see it.
	return string == nullptr ? 0 : StringWidth(string, (int32)std::strlen(string));
}

float BFont::StringWidth(const char* string, int32 length) const
{
	return interface::TextWidth(*this, string, length);
}

void BFont::GetHeight(font_height* height) const
{
	if (height != nullptr)
		interface::FontHeight(*this, height);
}

bool BFont::operator==(const BFont& other) const
{
	return fFamily == other.fFamily && fSize == other.fSize && fFace == other.fFace
		&& fSpacing == other.fSpacing;
}
