#ifndef COLOURING_CHOICES_H
#define COLOURING_CHOICES_H

// The changes a user makes to a fractal's colouring, from the Colours menu or
// wexla-render's options: the system's table or a built-in gradient, density
// and shift, each kept within the bounds a colouring may take.

#include <Colouring.h>

#include <string>

struct PaletteFile;

// The density (iterations a pass spans) a colouring takes, inclusive.
constexpr double kLeastDensity = 1;
constexpr double kMostDensity = 10000000;
// Denser and sparser colours divide or multiply the density by this.
constexpr double kDensityStep = 1.5;
// Shifting the colours moves them by this fraction of a pass.
constexpr double kShiftStep = 1.0 / 32;
// Cycling turns the palette through one pass in this many seconds.
constexpr double kCyclePassSeconds = 8;

// The system's table, its density and no shift; smoothness and the interior
// colour stay as they are.
void ChooseClassicColours(Colouring* colouring);
// The built-in gradient called `name`, at kGradientDensity when the
// colouring had the system's density; false, nothing changed, when no
// gradient is called so.
bool ChooseGradient(Colouring* colouring, const char* name);
// The system's table for "Classic" (in any case), else the built-in gradient
// of that name; false, nothing changed, for any other name.
bool ChooseNamedPalette(Colouring* colouring, const char* name);
// The palette of the file at `path` (PaletteFiles.h), named for the file, at
// kGradientDensity when the colouring had the system's density; false,
// nothing changed, with *reason saying what is wrong in the file.
bool ChoosePaletteFile(Colouring* colouring, const char* path, std::string* reason);
// The same, from a palette file already read.
void ChooseReadPalette(Colouring* colouring, const PaletteFile* file);
// Multiplies the density by `factor`, within its bounds.
void ScaleDensity(Colouring* colouring, double factor);
// Sets the density; false, nothing changed, when it lies outside its bounds
// or is not a number.
bool SetDensity(Colouring* colouring, double density);
// Moves the palette by `passes` (of either sign), the shift kept in [0, 1).
void ShiftColours(Colouring* colouring, double passes);

#endif
