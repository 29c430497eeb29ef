// The fast kernel on two-lane vectors of the compiler's generic vector
// extension, for processors without the vector extensions the other paths
// need (on x86-64 they become SSE2 instructions).

#include "FractalKernel.h"

#include <cstring>

namespace {

#include "LaneOpsPortable.h"

// Four vectors keep the state of their lanes in the sixteen SSE registers.
constexpr int kVectors = 4;

#include "FractalLanes.h"

} // namespace

int64 PortableRenderLanes(const LaneJob* job)
{
	return RenderLanes(job);
}
