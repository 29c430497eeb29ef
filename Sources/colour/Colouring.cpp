// The system's colouring, and the test that a colouring draws as it does.

#include <Colouring.h>

#include <FractalRender.h>

Colouring ClassicColouring()
{
	Colouring colouring;
	colouring.paletteName = kClassicPaletteName;
	colouring.smooth = false;
	colouring.density = kColourCycle;
	colouring.shift = 0;
	colouring.interior = {0, 0, 0, 255};
	return colouring;
}

bool IsClassicColouring(const Colouring* colouring)
{
	const rgb_color& inside = colouring->interior;
	return colouring->palette.empty() && !colouring->smooth
		&& colouring->density == kColourCycle && colouring->shift == 0 && inside.red == 0
		&& inside.green == 0 && inside.blue == 0 && inside.alpha == 255;
}

bool SameColouring(const Colouring* a, const Colouring* b)
{
	return a->paletteName == b->paletteName && ColouringsDrawAlike(a, b);
}

bool ColouringsDrawAlike(const Colouring* a, const Colouring* b)
{
	return a->palette == b->palette && a->smooth == b->smooth && a->density == b->density
		&& a->shift == b->shift && a->interior == b->interior;
}
