// Rendering the view's fractal into a new bitmap of the view's size.

#include <Fractal.h>
#include <FractalRender.h>

// When no bitmap can be made, itsBitMap keeps its value and the caller
// keeps showing the previous image.
void FractalView::ConstructBitMap()
{
	BBitmap* bitmap = RenderFractalBitmap(itsFractal, PixelWidth, Bounds());
	if (bitmap != nullptr)
		itsBitMap = bitmap;
}
