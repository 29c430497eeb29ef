// The user's changes to a colouring, each kept within its bounds.

#include <ColouringChoices.h>

#include <FractalRender.h>
#include <Gradients.h>
#include <PaletteFiles.h>

#include <algorithm>
#include <cmath>
#include <strings.h>

void ChooseClassicColours(Colouring* colouring)
{
	colouring->paletteName = kClassicPaletteName;
	colouring->palette.clear();
	colouring->density = kColourCycle;
	colouring->shift = 0;
}

namespace {

// A palette replacing the system's table spans kGradientDensity; one
// replacing another keeps the density the user had.
void TakePalette(Colouring* colouring, const std::string& name)
{
	colouring->paletteName = name;
	if (colouring->density == kColourCycle)
		colouring->density = kGradientDensity;
}

} // namespace

bool ChooseGradient(Colouring* colouring, const char* name)
{
	if (!BuiltInGradientPalette(name, &colouring->palette))
		return false;
	TakePalette(colouring, name);
	return true;
}

bool ChoosePaletteFile(Colouring* colouring, const char* path, std::string* reason)
{
	PaletteFile file;
	if (!PaletteFileRead(path, &file, reason))
		return false;
	ChooseReadPalette(colouring, &file);
	return true;
}

void ChooseReadPalette(Colouring* colouring, const PaletteFile* file)
{
	colouring->palette = file->colours;
	TakePalette(colouring, file->name);
}

bool ChooseNamedPalette(Colouring* colouring, const char* name)
{
	if (strcasecmp(name, kClassicPaletteName) != 0)
		return ChooseGradient(colouring, name);
	ChooseClassicColours(colouring);
	return true;
}

void ScaleDensity(Colouring* colouring, double factor)
{
	colouring->density = std::min(kMostDensity,
		std::max(kLeastDensity, colouring->density * factor));
}

bool SetDensity(Colouring* colouring, double density)
{
	if (!(density >= kLeastDensity && density <= kMostDensity))
		return false;
	colouring->density = density;
	return true;
}

void ShiftColours(Colouring* colouring, double passes)
{
	double shift = colouring->shift + passes;
	shift -= std::floor(shift);
	// A sum just below a whole pass can round up to it.
	colouring->shift = shift < 1 ? shift : 0;
}
