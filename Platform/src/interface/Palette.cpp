// The 8-bit system palette and the nearest-colour rule.
//
// The palette is fixed: entries 0..215 are a 6 x 6 x 6 colour cube with the
// levels 0, 51, 102, 153, 204 and 255 per channel, entry r*36 + g*6 + b for
// level indices r, g, b (so 0 is black and 215 white); entries 216..255 are a
// ramp of forty greys between the cube's levels, 255 * (i + 1) / 41 rounded,
// for i = 0..39. Every entry has alpha 255.
//
// IndexForColor answers the entry with the smallest squared Euclidean
// distance in red, green and blue to the request (alpha is not compared);
// among equally near entries the lowest index wins.

#include <Screen.h>

#include <cmath>

namespace {

constexpr int kCubeLevels = 6;
constexpr int kCubeSize = kCubeLevels * kCubeLevels * kCubeLevels;
constexpr int kGreys = 256 - kCubeSize;

uint8 Nearest(const color_map& map, int red, int green, int blue)
{
	int best = 0;
	long bestDistance = -1;
	for (int i = 0; i < 256; i++) {
		const rgb_color& c = map.color_list[i];
		long dr = c.red - red, dg = c.green - green, db = c.blue - blue;
		long distance = dr * dr + dg * dg + db * db;
		if (bestDistance < 0 || distance < bestDistance) {
			best = i;
			bestDistance = distance;
		}
	}
	return (uint8)best;
}

color_map MakeSystemPalette()
{
	color_map map{};
	map.id = 0;
	for (int r = 0; r < kCubeLevels; r++)
		for (int g = 0; g < kCubeLevels; g++)
			for (int b = 0; b < kCubeLevels; b++)
				map.color_list[r * 36 + g * 6 + b].set_to(r * 51, g * 51, b * 51, 255);
	for (int i = 0; i < kGreys; i++) {
		uint8 v = (uint8)std::lround(255.0 * (i + 1) / (kGreys + 1));
		map.color_list[kCubeSize + i].set_to(v, v, v, 255);
	}
	for (int i = 0; i < 256; i++) {
		const rgb_color& c = map.color_list[i];
		map.inversion_map[i] = Nearest(map, 255 - c.red, 255 - c.green, 255 - c.blue);
	}
	for (int i = 0; i < 32768; i++) {
		int r = (i >> 10) & 31, g = (i >> 5) & 31, b = i & 31;
		map.index_map[i] = Nearest(map, (r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
	}
	return map;
}

} // namespace

const color_map* system_colors()
{
	static const color_map palette = MakeSystemPalette();
	return &palette;
}

BScreen::BScreen(screen_id) {}

BScreen::~BScreen() {}

bool BScreen::IsValid() const
{
	return true;
}

uint8 BScreen::IndexForColor(uint8 red, uint8 green, uint8 blue, uint8)
{
	return Nearest(*system_colors(), red, green, blue);
}

uint8 BScreen::IndexForColor(rgb_color color)
{
	return IndexForColor(color.red, color.green, color.blue, color.alpha);
}

const color_map* BScreen::ColorMap()
{
	return system_colors();
}
