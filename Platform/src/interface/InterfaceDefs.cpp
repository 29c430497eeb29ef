// The colours of the calm, light-grey panel style.

#include <InterfaceDefs.h>

// Related roles share a case, so the menu, panel and control texts cannot drift apart in colour.
rgb_color ui_color(color_which which)
{
	switch (which) {
		case B_PANEL_BACKGROUND_COLOR:
			return make_color(216, 216, 216);
		case B_MENU_BACKGROUND_COLOR:
			return make_color(224, 224, 224);
		case B_MENU_SELECTION_BACKGROUND_COLOR:
			return make_color(168, 180, 198);
		case B_MENU_ITEM_TEXT_COLOR:
		case B_PANEL_TEXT_COLOR:
		case B_CONTROL_TEXT_COLOR:
			return make_color(24, 24, 24);
		case B_DOCUMENT_BACKGROUND_COLOR:
		case B_CONTROL_BACKGROUND_COLOR:
			return make_color(250, 250, 250);
		case B_DOCUMENT_TEXT_COLOR:
			return make_color(0, 0, 0);
		case B_CONTROL_BORDER_COLOR:
			return make_color(140, 140, 140);
		case B_CONTROL_HIGHLIGHT_COLOR:
			return make_color(102, 132, 178);
		case B_NAVIGATION_BASE_COLOR:
			return make_color(64, 112, 192);
	}
	// Reached by a colour without a case above, which gets the grey of the panel background. The
	// switch has no default, so a compiler can warn when a constant is left out.
	return make_color(216, 216, 216);
}
