#ifndef GRADIENTS_H
#define GRADIENTS_H

// The gradients built into the program, each named for what it looks like
// and sampled into a palette of one pass, as the Colours menu offers them.

#include <Colouring.h>

#include <vector>

// The colours of one pass of a built-in gradient.
constexpr long kGradientPaletteColours = 256;

// The iterations one pass spans when a gradient replaces the system's table,
// whose own pass of 1215 would show a view's few hundred counts in a
// fraction of the gradient.
constexpr double kGradientDensity = 64;

long BuiltInGradientCount();
// The name of gradient `index` (0 .. BuiltInGradientCount() - 1).
const char* BuiltInGradientName(long index);
// The palette of the gradient called `name`; false, the palette untouched,
// when no gradient is called so.
bool BuiltInGradientPalette(const char* name, std::vector<rgb_color>* palette);

// The channel `t` of the way (0 to 1) from `from` to `to`, rounded.
uint8 BlendChannel(uint8 from, uint8 to, double t);

#endif
