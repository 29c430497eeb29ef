// Fonts in cairo: the one place that turns a BFont into a cairo font, so
// that measuring and drawing agree to the pixel.
#ifndef WEXLA_INTERFACE_FONT_CAIRO_H
#define WEXLA_INTERFACE_FONT_CAIRO_H

#include <Font.h>

#include <cairo.h>
#include <string>

namespace interface {

// The bytes that cairo is given for the text's first length bytes: those
// before a NUL, repaired where they are not valid UTF-8 (utf8::Repaired).
// Every text drawn or measured passes through here, since cairo refuses
// malformed text and its context refuses everything after.
std::string CairoText(const char* text, int32 length);
// Selects the font (family, face, size) and the text options on the context.
void ApplyFont(cairo_t* cr, const BFont& font);
// Advance width of the text's first length bytes.
float TextWidth(const BFont& font, const char* text, int32 length);
void FontHeight(const BFont& font, font_height* height);

} // namespace interface

#endif
