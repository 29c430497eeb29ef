// The built-in gradients: each a few colour stops around one pass, blended
// from one stop to the next and from the last back to the first, so that a
// pass runs into the next without a seam.

#include <Gradients.h>

#include <cmath>
#include <cstring>

namespace {

struct Stop {
	uint8 red, green, blue;
};

struct Gradient {
	const char* name;
	Stop stops[6];
	int count;
};

const Gradient kGradients[] = {
	{"Ember", {{0, 0, 0}, {120, 10, 0}, {230, 80, 0}, {255, 200, 40}, {255, 255, 220}}, 5},
	{"Ocean", {{0, 8, 40}, {0, 60, 130}, {0, 150, 200}, {140, 230, 240}, {250, 255, 255}}, 5},
	{"Forest", {{10, 30, 10}, {30, 90, 20}, {110, 160, 40}, {220, 220, 120}, {80, 60, 20}}, 5},
	{"Sunset", {{40, 0, 70}, {150, 20, 110}, {240, 80, 60}, {255, 180, 40}, {255, 240, 170}}, 5},
	{"Ice", {{255, 255, 255}, {170, 220, 255}, {60, 130, 220}, {10, 30, 100}}, 4},
	{"Rainbow", {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255},
		{255, 0, 255}}, 6},
	{"Greyscale", {{0, 0, 0}, {255, 255, 255}}, 2},
	{"Copper", {{20, 8, 4}, {120, 50, 20}, {220, 130, 70}, {255, 210, 160}}, 4},
	{"Neon", {{0, 0, 0}, {255, 0, 200}, {0, 0, 0}, {0, 255, 240}}, 4},
	{"Pastel", {{255, 190, 200}, {255, 240, 180}, {190, 240, 200}, {180, 210, 255},
		{220, 190, 255}}, 5},
};

constexpr long kGradientCount = sizeof(kGradients) / sizeof(kGradients[0]);

} // namespace

uint8 BlendChannel(uint8 from, uint8 to, double t)
{
	return (uint8)std::lround(from + (to - from) * t);
}

long BuiltInGradientCount()
{
	return kGradientCount;
}

const char* BuiltInGradientName(long index)
{
	return index >= 0 && index < kGradientCount ? kGradients[index].name : nullptr;
}

bool BuiltInGradientPalette(const char* name, std::vector<rgb_color>* palette)
{
	for (const Gradient& g : kGradients) {
		if (strcmp(g.name, name) != 0)
			continue;
		palette->resize(kGradientPaletteColours);
		for (long k = 0; k < kGradientPaletteColours; k++) {
			double at = (double)k * g.count / kGradientPaletteColours;
			int stop = (int)at;
			double t = at - stop;
			const Stop& from = g.stops[stop];
			const Stop& to = g.stops[(stop + 1) % g.count];
			(*palette)[k] = rgb_color{BlendChannel(from.red, to.red, t),
				BlendChannel(from.green, to.green, t), BlendChannel(from.blue, to.blue, t), 255};
		}
		return true;
	}
	return false;
}
