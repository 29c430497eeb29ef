#include "interface/FontCairo.h"

#include "interface/FontMapping.h"
#include "interface/Utf8.h"

#include <cstring>
#include <string>

namespace interface {

namespace {

// A context to measure with on the calling thread: a 1 x 1 image, since
// text metrics do not depend on the target.
class MeasureContext {
public:
	MeasureContext()
		: fSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)),
		  fContext(cairo_create(fSurface))
	{
	}
	~MeasureContext()
	{
		cairo_destroy(fContext);
		cairo_surface_destroy(fSurface);
	}
	MeasureContext(const MeasureContext&) = delete;
	MeasureContext& operator=(const MeasureContext&) = delete;

	// A context that has met an error refuses every call after it; a new
	// one takes its place.
	cairo_t* Get()
	{
		if (cairo_status(fContext) != CAIRO_STATUS_SUCCESS) {
			cairo_destroy(fContext);
			fContext = cairo_create(fSurface);
		}
		return fContext;
	}

private:
	cairo_surface_t* fSurface;
	cairo_t* fContext;
};

cairo_t* Measurer(const BFont& font)
{
	thread_local MeasureContext context;
	cairo_t* cr = context.Get();
	ApplyFont(cr, font);
	return cr;
}

} // namespace

std::string CairoText(const char* text, int32 length)
{
	return utf8::Repaired(std::string(text, strnlen(text, (size_t)length)));
}

void ApplyFont(cairo_t* cr, const BFont& font)
{
	DesktopFont desktop = DesktopFontFor(font);
	cairo_select_font_face(cr, desktop.family.c_str(),
		desktop.italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
		desktop.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size(cr, desktop.size);

	// Unhinted metrics keep widths proportional to the size, so that a
	// measured string is exactly as wide as the drawn one.
	cairo_font_options_t* options = cairo_font_options_create();
	cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
	cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
	cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
	cairo_set_font_options(cr, options);
	cairo_font_options_destroy(options);
}

float TextWidth(const BFont& font, const char* text, int32 length)
{
	if (text == nullptr || length <= 0)
		return 0;
	cairo_text_extents_t extents;
	cairo_text_extents(Measurer(font), CairoText(text, length).c_str(), &extents);
	return (float)extents.x_advance;
}

void FontHeight(const BFont& font, font_height* height)
{
	cairo_font_extents_t extents;
	cairo_font_extents(Measurer(font), &extents);
	height->ascent = (float)extents.ascent;
	height->descent = (float)extents.descent;
	float leading = (float)(extents.height - extents.ascent - extents.descent);
	height->leading = leading > 0 ? leading : 0;
}

} // namespace interface

// Fontconfig keeps its configuration and pattern caches for the whole life
// of the process and frees them only in FcFini, which cannot run while other
// threads may still draw text. The leak checker is told not to report them.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfontconfig.so\n";
}
