// Which desktop font draws a platform font: the fontconfig family, weight,
// slant and pixel size that cairo is asked for.
#ifndef WEXLA_INTERFACE_FONT_MAPPING_H
#define WEXLA_INTERFACE_FONT_MAPPING_H

#include <Font.h>

#include <string>

namespace interface {

struct DesktopFont {
	std::string family;
	bool bold = false;
	bool italic = false;
	double size = 12;
};

DesktopFont DesktopFontFor(const BFont& font);

} // namespace interface

#endif
