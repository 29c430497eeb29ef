// The colouring rule of the iteration kernel.

#include <FractalRender.h>

void StoreFractalPixel(uint8* p, long n, long maxIterations, const rgb_color* colours)
{
	if (n < maxIterations) {
		long m = n % kColourCycle + 10;
		const rgb_color& base = colours[m / 5];
		long f = (m - 1) % 5 + 6;
		p[0] = (uint8)(base.blue * f / 10);
		p[1] = (uint8)(base.green * f / 10);
		p[2] = (uint8)(base.red * f / 10);
		p[3] = base.alpha;
	} else {
		// A bounded orbit is black; the undisplayed byte is made opaque.
		p[0] = 0;
		p[1] = 0;
		p[2] = 0;
		p[3] = 255;
	}
}
