#ifndef _FONT_H
#define _FONT_H

#include <SupportDefs.h>
#include <string>

// Face flags.
enum : uint16 {
	B_ITALIC_FACE = 0x0001,
	B_UNDERSCORE_FACE = 0x0002,
	B_NEGATIVE_FACE = 0x0004,
	B_OUTLINED_FACE = 0x0008,
	B_STRIKEOUT_FACE = 0x0010,
	B_BOLD_FACE = 0x0020,
	B_REGULAR_FACE = 0x0040,
	B_CONDENSED_FACE = 0x0080,
	B_LIGHT_FACE = 0x0100,
	B_HEAVY_FACE = 0x0200
};

// Spacing modes.
enum : uint8 {
	B_CHAR_SPACING = 0,
	B_STRING_SPACING = 1,
	B_BITMAP_SPACING = 2,
	B_FIXED_SPACING = 3
};

// Masks for BView::SetFont and BTextView::SetFontAndColor: which attributes
// of the given font are applied.
enum : uint32 {
	B_FONT_FAMILY_AND_STYLE = 0x00000001,
	B_FONT_SIZE = 0x00000002,
	B_FONT_SHEAR = 0x00000004,
	B_FONT_ROTATION = 0x00000008,
	B_FONT_SPACING = 0x00000010,
	B_FONT_ENCODING = 0x00000020,
	B_FONT_FACE = 0x00000040,
	B_FONT_FLAGS = 0x00000080,
	B_FONT_ALL = 0x000000FF
};

struct font_height {
	float ascent;
	float descent;
	float leading;
};

// A font description: family, face, size and spacing. Rendering goes through
// fontconfig and cairo; B_CONDENSED_FACE selects the family's condensed cut
// and B_BOLD_FACE its bold weight.
class BFont {
public:
	BFont();
	BFont(const BFont& font) = default;
	BFont& operator=(const BFont& font) = default;

	void SetFamily(const char* family);
	const char* Family() const;
	void SetSize(float size);
	float Size() const;
	void SetFace(uint16 face);
	uint16 Face() const;
	void SetSpacing(uint8 spacing);
	uint8 Spacing() const;

	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetHeight(font_height* height) const;

	bool operator==(const BFont& other) const;
	bool operator!=(const BFont& other) const { return !(*this == other); }

private:
	std::string fFamily;
	float fSize;
	uint16 fFace;
	uint8 fSpacing;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

#endif
