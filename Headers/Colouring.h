#ifndef COLOURING_H
#define COLOURING_H

// How a fractal's escape counts become colours: the system's table, which
// every fractal takes unless its user chooses otherwise, or a palette with
// smooth counts, a density, a shift and a colour for the points that never
// escape. A fractal carries its colouring into its renders, its exports and
// its text.

#include <GraphicsDefs.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

// The name under which the system's table is offered.
constexpr const char* kClassicPaletteName = "Classic";
// The most colours one palette holds; a longer palette file is refused.
constexpr long kMaxPaletteColours = 4096;

struct Colouring {
	// "Classic", the name of a built-in gradient, or the name of the file a
	// palette was loaded from, as the Colours menu and the text show it.
	std::string paletteName;
	// One pass through the palette, its colours evenly spaced; empty for
	// the system's table.
	std::vector<rgb_color> palette;
	// Continuous escape counts instead of whole ones.
	bool smooth;
	// The iterations that one pass through the palette spans.
	double density;
	// Where a count of 0 falls in the palette, as a fraction of one pass,
	// from 0 up to (not including) 1.
	double shift;
	// The colour of the points that never escape.
	rgb_color interior;
};

// The system's colouring: its table, whole counts, one pass every
// kColourCycle iterations from the table's start, black inside.
Colouring ClassicColouring();
// True when `colouring` draws every pixel as the system's colouring does,
// so that its fractal's text carries no colour lines.
bool IsClassicColouring(const Colouring* colouring);
// True when the two colourings are the same in every field.
bool SameColouring(const Colouring* a, const Colouring* b);
// True when the two colourings give every pixel the same colour.
bool ColouringsDrawAlike(const Colouring* a, const Colouring* b);

#endif
