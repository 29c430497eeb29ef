// The deep kernel on two-lane vectors of the compiler's generic vector
// extension, for processors without AVX2 (on x86-64 they become SSE2
// instructions).

#include "DeepKernel.h"

#include <cstring>

namespace {

#include "LaneOpsPortable.h"

constexpr int kVectors = 4;

inline void LoadOrbit(const Complex* orbit, VN m, VD* real, VD* imag)
{
	*real = VD{orbit[m[0]].real, orbit[m[1]].real};
	*imag = VD{orbit[m[0]].imag, orbit[m[1]].imag};
}

inline VD LoadRadius(const double* radius, VN k)
{
	return VD{radius[k[0] >> kSkipFirstLevel], radius[k[1] >> kSkipFirstLevel]};
}

#include "DeepLanes.h"

} // namespace

int64 PortableDeepLanes(const DeepLaneJob* job)
{
	return RenderDeepLanes(job);
}
