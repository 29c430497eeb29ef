// The fast kernel on two-lane vectors of the compiler's generic vector
// extension, for processors without the vector extensions the other paths
// need (on x86-64 they become SSE2 instructions).

#include "FractalKernel.h"

#include <cstring>

namespace {

#include "LaneOpsPortable.h"

// Vectors side by side, iterations per block and between marks; see
// FractalLanes.h.
constexpr int kBlockVectors[2] = {6, 5};
constexpr int kPointBlockVectors = 6;
constexpr int kBlockLength[2] = {32, 32};
constexpr int kMarkSpacing[2] = {4, 4};
constexpr int kTestedVectors[2] = {4, 4};
constexpr int kReplayVectors = 3;

// The portable path leaves the choice of operations to the compiler.
inline VD OpaqueSplat(double x) { return Splat(x); }
// Of two lanes, only the second alone moves: to the front when packed, to
// the back when spread.
inline VD Pack(VD a, int bits) { return bits == 2 ? VD{a[1], a[1]} : a; }
inline VN PackN(VN a, int bits) { return bits == 2 ? VN{a[1], a[1]} : a; }
inline VD Spread(VD a, int bits) { return bits == 2 ? VD{a[0], a[0]} : a; }
inline VN SpreadN(VN a, int bits) { return bits == 2 ? VN{a[0], a[0]} : a; }

#include "FractalLanes.h"

} // namespace

RowTotals PortableRenderLanes(const LaneJob* job)
{
	return RenderLanes(job);
}
