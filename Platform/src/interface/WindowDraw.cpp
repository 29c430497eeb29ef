// Invalidation, composing a window's views into its framebuffer and taking
// a new frame.

#include <Button.h>
#include <Window.h>

#include "display/Display.h"
#include "interface/ViewData.h"
#include "interface/WindowData.h"

#include <cmath>

namespace {

// An extent is last minus first, so 99 means 100 pixels. The minimum of 1 keeps the surface from
// being created with a zero or negative size.
int32 PixelCount(float extent)
{
	int32 count = (int32)std::floor(extent) + 1;
	return count > 1 ? count : 1;
}

void PaintBackground(cairo_t* cr, rgb_color color, BRect area)
{
	cairo_set_source_rgb(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
	cairo_rectangle(cr, area.left, area.top, area.Width() + 1, area.Height() + 1);
	cairo_fill(cr);
}

// Pixel-aligned rectangle: the whole pixels whose centres lie inside.
BRect WholePixels(BRect rect)
{
	// A span from 0.4 to 9.6 becomes 1 to 9; one from 0.2 to 0.8 becomes 1 to 0, an invalid
	// rectangle that DrawView() skips.
	return BRect(std::ceil(rect.left), std::ceil(rect.top), std::floor(rect.right),
		std::floor(rect.bottom));
}

// Draws the view and its children. Between two views the context is back in
// the state it was made in, so one that a view's drawing has put in an error
// state (which would refuse all later drawing) is replaced by a new one there.
void DrawView(BView* view, cairo_t*& cr, cairo_surface_t* surface, BPoint origin, BRect clip)
{
	BView::Data* data = view->Internal();
	if (data->hidden)
		return;
	BRect frame = view->Bounds().OffsetByCopy(origin.x, origin.y);
	BRect visible = WholePixels(frame & clip);
	if (!visible.IsValid())
		return;
	cairo_save(cr);
	cairo_rectangle(cr, visible.left, visible.top, visible.Width() + 1, visible.Height() + 1);
	cairo_clip(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	PaintBackground(cr, data->viewColor, visible);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
	// The target is set just for the Draw() call. Clearing it afterwards makes drawing calls at
	// other times do nothing instead of using a finished context.
	data->target = DrawTarget{cr, surface, origin, visible};
	view->Draw(visible.OffsetByCopy(-origin.x, -origin.y));
	data->target = DrawTarget{};
	cairo_restore(cr);
	if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
		cairo_destroy(cr);
		// The parameter is a reference, so the children, the siblings and the caller go on with
		// the new context, and DrawViews() destroys the right one.
		cr = cairo_create(surface);
	}
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		// Children are drawn after their parent and so paint over it; passing the visible area as
		// their clip keeps them inside it.
		DrawView(child, cr, surface, origin + child->Frame().LeftTop(), visible);
	}
}

void EnsureSurface(BWindow::Data* data)
{
	int32 width = PixelCount(data->frame.Width());
	int32 height = PixelCount(data->frame.Height());
	cairo_surface_t* surface = data->surface.get();
	if (surface != nullptr && cairo_image_surface_get_width(surface) == width
		&& cairo_image_surface_get_height(surface) == height)
		return;
	data->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
	// A new surface holds none of the earlier picture, so the whole content area has to be drawn
	// again.
	data->dirty = BRect(0, 0, data->frame.Width(), data->frame.Height());
}

} // namespace

namespace interface {

void DrawViews(BView* top, cairo_surface_t* surface, BRect area)
{
	cairo_t* cr = cairo_create(surface);
	DrawView(top, cr, surface, top->Frame().LeftTop(), area);
	cairo_destroy(cr);
	cairo_surface_flush(surface);
}

void InvalidateWindow(BWindow* window, BRect area)
{
	BWindow::Data* data = window->Internal();
	if (!area.IsValid())
		return;
	// A single bounding rectangle is kept, not a list: (0, 0, 9, 9) and (90, 90, 99, 99) together
	// become (0, 0, 99, 99).
	data->dirty = data->dirty.IsValid() ? (data->dirty | area) : area;
	if (data->started && !data->updatePosted) {
		data->updatePosted = true;
		window->PostMessage(display::kMsgUpdate);
	}
}

void UpdateWindow(BWindow* window)
{
	BWindow::Data* data = window->Internal();
	// Returning here leaves the dirty area in place while the window is hidden.
	if (data->hidden || data->top == nullptr)
		return;
	// This has to run before the dirty area is read, because a new surface enlarges it to the full
	// content.
	EnsureSurface(data);
	BRect area = data->dirty & window->Bounds();
	// Cleared before drawing, so an area invalidated during a Draw() is kept for the next update.
	data->dirty = BRect();
	if (!area.IsValid())
		return;
	cairo_surface_t* surface = data->surface.get();
	DrawViews(data->top.get(), surface, area);
	display::FrameImage image{cairo_image_surface_get_data(surface),
		cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
		cairo_image_surface_get_stride(surface)};
	display::TheDisplay().Present(data->displayId, image);
}

void ApplyFrame(BWindow* window, BRect frame)
{
	BWindow::Data* data = window->Internal();
	BRect old = data->frame;
	data->frame = frame;
	if (frame.LeftTop() != old.LeftTop())
		window->FrameMoved(frame.LeftTop());
	float dx = frame.Width() - old.Width();
	float dy = frame.Height() - old.Height();
	if (dx == 0 && dy == 0)
		return;
	BView* top = data->top.get();
	// LayOutChildren() changes just the views below the one it is given, so the root's own frame
	// is set here.
	top->Internal()->frame = window->Bounds();
	LayOutChildren(top, dx, dy);
	InvalidateWindow(window, window->Bounds());
	window->FrameResized(frame.Width(), frame.Height());
}

// Clears those of the window's plain pointers that name this view, so none of them is left
// pointing at it once it is gone. Losing the capture view also drops the explicit mark, which
// would otherwise stay set with no view to go with it.
void ForgetView(BWindow* window, BView* view)
{
	if (window == nullptr)
		return;
	BWindow::Data* data = window->Internal();
	if (data->focus == view)
		data->focus = nullptr;
	if (data->capture == view) {
		data->capture = nullptr;
		data->explicitCapture = false;
	}
	if (data->hover == view)
		data->hover = nullptr;
	if (data->openMenu == view)
		data->openMenu = nullptr;
	if (data->defaultButton != nullptr && static_cast<BView*>(data->defaultButton) == view)
		data->defaultButton = nullptr;
}

} // namespace interface
