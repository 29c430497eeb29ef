// The private state of a view.
#ifndef WEXLA_INTERFACE_VIEW_DATA_H
#define WEXLA_INTERFACE_VIEW_DATA_H

#include <Font.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <View.h>

#include <cairo.h>
#include <vector>

// Where a view draws while its Draw() runs: the window's cairo context, the
// window position of the view's (0, 0) and the window pixels it may touch.
struct DrawTarget {
	cairo_t* cr = nullptr;
	cairo_surface_t* surface = nullptr;
	BPoint origin;
	BRect clip;
};

struct BView::Data {
	BRect frame;
	uint32 resizingMode;
	uint32 flags;
	BView* parent = nullptr;
	BWindow* window = nullptr;
	std::vector<BView*> children;
	bool hidden = false;

	rgb_color viewColor;
	rgb_color highColor;
	rgb_color lowColor;
	BPoint pen;
	float penSize = 1;
	BFont font;

	DrawTarget target;
};

#endif
