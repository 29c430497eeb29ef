#ifndef _SCREEN_H
#define _SCREEN_H

#include <GraphicsDefs.h>
#include <Rect.h>

struct screen_id {
	int32 id;
};

constexpr screen_id B_MAIN_SCREEN_ID = {0};

class BScreen {
public:
	explicit BScreen(screen_id id = B_MAIN_SCREEN_ID);
	~BScreen();

	bool IsValid() const;
	// The screen's area in screen coordinates (pixel-centre convention).
	BRect Frame();
	// Index into system_colors()->color_list of the palette colour nearest
	// to the request.
	uint8 IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	uint8 IndexForColor(rgb_color color);
	const color_map* ColorMap();
};

#endif
