// Fonts in cairo: the one place that turns a BFont into a cairo font, so
// that measuring and drawing agree to the pixel.
#ifndef WEXLA_INTERFACE_FONT_CAIRO_H
#define WEXLA_INTERFACE_FONT_CAIRO_H

#include <Font.h>

#include <cairo.h>

namespace interface {

// Selects the font (family, face, size) and the text options on the context.
void ApplyFont(cairo_t* cr, const BFont& font);
// Advance width of the text's first length bytes.
float TextWidth(const BFont& font, const char* text, int32 length);
void FontHeight(const BFont& font, font_height* height);

} // namespace interface

#endif
