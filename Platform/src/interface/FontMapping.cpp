// The platform's fonts on the desktop.
//
// The platform's own sans family draws menus, buttons, panels and alerts in
// DejaVu Sans, at the size asked for in pixels. Small print, 10 pixels and
// less, goes in narrow places, laid out for a sans of narrower build than
// DejaVu Sans (a fractal window's information bar is 86 pixels wide and sets
// its titles, labels and values at 10): there the bold face, which sets
// short titles and labels, takes Nimbus Sans, and the regular face, which
// sets long numbers, and the condensed face take its narrow cut. Measured at
// 10 pixels, the bar's widest texts then stay inside their places:
//
//	text                 place   DejaVu Sans   small print
//	"Mandelbrot set"        84         86            71 (bold)
//	"Max Iterations:"       83         86            71 (bold)
//	"B: -0.98765432 i"      80         83            60
//	"3.2000000000e-13"      72         96            69
//	"-1.65432100 +"         72         68 (cond.)    53
//
// Above small print the condensed face takes DejaVu Sans Condensed. Other
// families keep their names; their condensed face asks for the family's
// condensed cut.

#include "interface/FontMapping.h"

namespace interface {

namespace {

const char kPlatformSans[] = "DejaVu Sans";
const char kSmallSans[] = "Nimbus Sans";
const char kSmallNarrowSans[] = "Nimbus Sans Narrow";
constexpr float kSmallPrint = 10;

std::string FamilyFor(const BFont& font)
{
	std::string family = font.Family();
	bool condensed = (font.Face() & B_CONDENSED_FACE) != 0;
	bool bold = (font.Face() & (B_BOLD_FACE | B_HEAVY_FACE)) != 0;
	if (family == kPlatformSans && font.Size() <= kSmallPrint)
		return bold && !condensed ? kSmallSans : kSmallNarrowSans;
	if (condensed && family.find("Condensed") == std::string::npos
		&& family.find("Mono") == std::string::npos)
		return family + " Condensed";
	return family;
}

} // namespace

DesktopFont DesktopFontFor(const BFont& font)
{
	DesktopFont desktop;
	desktop.family = FamilyFor(font);
	desktop.bold = (font.Face() & (B_BOLD_FACE | B_HEAVY_FACE)) != 0;
	desktop.italic = (font.Face() & B_ITALIC_FACE) != 0;
	desktop.size = font.Size();
	return desktop;
}

} // namespace interface
