// A view's colours, pen, font and drawing calls. Drawing reaches the
// window's framebuffer only while the view's Draw() runs (the window sets
// the view's draw target for that time); at any other time it does nothing.

#include <Bitmap.h>
#include <View.h>

#include "interface/FontCairo.h"
#include "interface/ViewData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The colour's alpha is not passed on, so strokes, fills and text come out opaque. Cairo takes
// channels from 0 to 1: 51 becomes 0.2.
void SetSource(cairo_t* cr, rgb_color color)
{
	cairo_set_source_rgb(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

// Cairo coordinates of the top-left corner of a view pixel: pixel (x, y)
// of the view covers the unit square from there.
double PixelX(const DrawTarget& target, float x)
{
	return target.origin.x + x;
}

double PixelY(const DrawTarget& target, float y)
{
	return target.origin.y + y;
}

} // namespace

// Stores the colour without asking for a redraw. The window paints it as the background just
// before it calls Draw(), so a change made inside Draw() shows at the next redraw.
void BView::SetViewColor(rgb_color color)
{
	fData->viewColor = color;
}

void BView::SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a)
{
	SetViewColor(make_color(r, g, b, a));
}

rgb_color BView::ViewColor() const
{
	return fData->viewColor;
}

void BView::SetHighColor(rgb_color color)
{
	fData->highColor = color;
}

void BView::SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a)
{
	SetHighColor(make_color(r, g, b, a));
}

rgb_color BView::HighColor() const
{
	return fData->highColor;
}

void BView::SetLowColor(rgb_color color)
{
	fData->lowColor = color;
}

void BView::SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a)
{
	SetLowColor(make_color(r, g, b, a));
}

rgb_color BView::LowColor() const
{
	return fData->lowColor;
}

void BView::MovePenTo(BPoint where)
{
	fData->pen = where;
}

void BView::MovePenTo(float x, float y)
{
	fData->pen.Set(x, y);
}

void BView::MovePenBy(float dx, float dy)
{
	fData->pen += BPoint(dx, dy);
}

BPoint BView::PenLocation() const
{
	return fData->pen;
}

void BView::SetPenSize(float size)
{
	// Negative sizes, and NaN, end up as 0, a size at which StrokeLine() and StrokeRect() draw
	// nothing.
	fData->penSize = size > 0 ? size : 0;
}

float BView::PenSize() const
{
	return fData->penSize;
}

// Copies just the properties whose mask bits are set and leaves the rest of the view's font alone;
// a null font changes nothing.
void BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == nullptr)
		return;
	BFont& mine = fData->font;
	if ((mask & B_FONT_FAMILY_AND_STYLE) != 0)
		mine.SetFamily(font->Family());
	if ((mask & B_FONT_SIZE) != 0)
		mine.SetSize(font->Size());
	if ((mask & B_FONT_FACE) != 0)
		mine.SetFace(font->Face());
	if ((mask & B_FONT_SPACING) != 0)
		mine.SetSpacing(font->Spacing());
}

void BView::GetFont(BFont* font) const
{
	if (font != nullptr)
		*font = fData->font;
}

void BView::SetFontSize(float size)
{
	fData->font.SetSize(size);
}

float BView::StringWidth(const char* string) const
{
	return fData->font.StringWidth(string);
}

float BView::StringWidth(const char* string, int32 length) const
{
	return fData->font.StringWidth(string, length);
}

void BView::GetFontHeight(font_height* height) const
{
	fData->font.GetHeight(height);
}

void BView::DrawString(const char* string)
{
	if (string != nullptr)
		DrawString(string, (int32)std::strlen(string));
}

void BView::DrawString(const char* string, BPoint where)
{
	MovePenTo(where);
	DrawString(string);
}

void BView::DrawString(const char* string, int32 length)
{
	if (string == nullptr || length <= 0)
		return;
	std::string text = interface::CairoText(string, length);
	// The width is measured on the converted text with its own size, so the advance matches what
	// cairo is given to show.
	float advance = fData->font.StringWidth(text.c_str(), (int32)text.size());
	const DrawTarget& target = fData->target;
	// Without a target just the painting is skipped. The pen still advances below, so text can be
	// laid out by pen position outside Draw() too.
	if (target.cr != nullptr) {
		cairo_t* cr = target.cr;
		interface::ApplyFont(cr, fData->font);
		SetSource(cr, fData->highColor);
		cairo_move_to(cr, PixelX(target, fData->pen.x), PixelY(target, fData->pen.y));
		cairo_show_text(cr, text.c_str());
		// cairo_show_text leaves a current point after the last glyph; clearing the path keeps it
		// out of later drawing on the same context.
		cairo_new_path(cr);
	}
	fData->pen.x += advance;
}

void BView::StrokeLine(BPoint end)
{
	StrokeLine(fData->pen, end);
}

void BView::StrokeLine(BPoint start, BPoint end)
{
	// The pen moves before the early return, so a chain of StrokeLine(end) calls keeps its
	// position even with no target or a zero pen size.
	fData->pen = end;
	const DrawTarget& target = fData->target;
	if (target.cr == nullptr || fData->penSize <= 0)
		return;
	// The line runs through pixel centres; square caps make it cover both
	// end pixels, so a 1-pixel line from (x0, y) to (x1, y) fills row y
	// from column x0 to x1.
	cairo_t* cr = target.cr;
	double width = fData->penSize;
	// Odd whole widths are centred on pixel middles, others on pixel boundaries. With the view at
	// window x 10, a vertical 1-pixel line at x 3 runs along 13.5 and fills column 13; a 2-pixel
	// line runs along 13 and fills columns 12 and 13.
	double centre = std::fmod(width, 2.0) == 1.0 ? 0.5 : 0.0;
	SetSource(cr, fData->highColor);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	cairo_set_line_width(cr, width);
	cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
	cairo_move_to(cr, PixelX(target, start.x) + centre, PixelY(target, start.y) + centre);
	cairo_line_to(cr, PixelX(target, end.x) + centre, PixelY(target, end.y) + centre);
	cairo_stroke(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

void BView::StrokeRect(BRect rect)
{
	const DrawTarget& target = fData->target;
	if (target.cr == nullptr || !rect.IsValid() || fData->penSize <= 0)
		return;
	cairo_t* cr = target.cr;
	double width = fData->penSize;
	double centre = std::fmod(width, 2.0) == 1.0 ? 0.5 : 0.0;
	SetSource(cr, fData->highColor);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	cairo_set_line_width(cr, width);
	cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
	// Width() is right minus left, so the path joins the centres of the corner pixels: a rect from
	// 0 to 9 with a 1-pixel pen runs from 0.5 to 9.5 and covers columns 0 to 9.
	cairo_rectangle(cr, PixelX(target, rect.left) + centre, PixelY(target, rect.top) + centre,
		rect.Width(), rect.Height());
	cairo_stroke(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

void BView::FillRect(BRect rect)
{
	FillRect(rect, fData->highColor);
}

void BView::FillRect(BRect rect, rgb_color color)
{
	const DrawTarget& target = fData->target;
	if (target.cr == nullptr || !rect.IsValid())
		return;
	cairo_t* cr = target.cr;
	SetSource(cr, color);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	// Both edges are inclusive, so the size gains 1: a rect (0, 0, 9, 4) fills 10 by 5 pixels.
	cairo_rectangle(cr, PixelX(target, rect.left), PixelY(target, rect.top),
		rect.Width() + 1, rect.Height() + 1);
	cairo_fill(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

void BView::DrawBitmap(const BBitmap* bitmap)
{
	DrawBitmap(bitmap, BPoint(0, 0));
}

// Bitmaps are copied row by row straight into the framebuffer: B_RGB32 and
// the framebuffer's format have the same byte layout, and a full-window
// image is drawn on every redraw.
void BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	const DrawTarget& target = fData->target;
	if (target.cr == nullptr || bitmap == nullptr || !bitmap->IsValid()
		|| (bitmap->ColorSpace() != B_RGB32 && bitmap->ColorSpace() != B_RGBA32))
		return;
	cairo_surface_t* surface = target.surface;
	// Cairo may still hold pending drawing for the surface; flushing it first keeps the direct
	// copy in order after earlier calls.
	cairo_surface_flush(surface);
	uint8* dest = cairo_image_surface_get_data(surface);
	int32 destStride = cairo_image_surface_get_stride(surface);
	int32 destWidth = cairo_image_surface_get_width(surface);
	int32 destHeight = cairo_image_surface_get_height(surface);

	int32 bitmapWidth = bitmap->BytesPerRow() / 4;
	int32 bitmapHeight = bitmap->BitsLength() / bitmap->BytesPerRow();
	int32 x0 = (int32)std::floor(target.origin.x + where.x);
	int32 y0 = (int32)std::floor(target.origin.y + where.y);
	// memcpy ignores cairo's clip, so the limits are worked out by hand from the bitmap, the
	// view's visible area and the framebuffer, with right and bottom inclusive. For x0 5, a bitmap
	// 20 wide and a clip from 10 to 100, columns 10 to 24 are copied.
	int32 left = std::max({x0, (int32)std::ceil(target.clip.left), 0});
	int32 top = std::max({y0, (int32)std::ceil(target.clip.top), 0});
	int32 right = std::min({x0 + bitmapWidth - 1, (int32)std::floor(target.clip.right),
		destWidth - 1});
	int32 bottom = std::min({y0 + bitmapHeight - 1, (int32)std::floor(target.clip.bottom),
		destHeight - 1});
	if (left > right || top > bottom)
		return;
	const uint8* bits = static_cast<const uint8*>(bitmap->Bits());
	size_t rowBytes = (size_t)(right - left + 1) * 4;
	for (int32 y = top; y <= bottom; y++) {
		// Source offsets count from the bitmap's own corner: with x0 5 and left 10, a row is read
		// from bitmap column 5, which is byte 20.
		const uint8* from = bits + (size_t)(y - y0) * bitmap->BytesPerRow()
			+ (size_t)(left - x0) * 4;
		std::memcpy(dest + (size_t)y * destStride + (size_t)left * 4, from, rowBytes);
	}
	cairo_surface_mark_dirty_rectangle(surface, left, top, right - left + 1, bottom - top + 1);
}
