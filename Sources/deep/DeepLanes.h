#ifndef DEEP_LANES_H
#define DEEP_LANES_H

// The deep kernel, written once over a vector of double lanes. A file that
// includes this header first defines, inside an unnamed namespace, the lane
// types VD (doubles), VM (lane masks) and VN (64-bit integers), kLanes, the
// number kVectors of vectors iterated side by side, and these operations:
//   VD Splat(double); VD Add, Sub, Mul (VD, VD);
//   void LoadOrbit(const Complex* orbit, VN m, VD* real, VD* imag)
//                     the parts of orbit[m] in every lane
//   VM Less(a, b)     a < b, false when unordered
//   VM NotLess(a, b)  a >= b or unordered
//   VM Or, And, AndNot(a, b) (a and not b); VD Select(VM, VD yes, VD no);
//   int MaskBits(VM); VM MaskFromBits(int);
//   VN SplatN(int64); void StoreN(int64*, VN); VN IncrementN(VN) (n + 1);
//   VN CountLive(VN n, VM live) (n + 1 in the live lanes);
//   VM GreaterN(a, b); VN SelectN(VM, VN yes, VN no).
// It then includes this header inside the same unnamed namespace, so every
// instance has internal linkage.
//
// Each lane carries one pixel and makes exactly the operations of the plain
// statement (DeepKernelReference.cpp), in the same order, so every count is
// the same. The rebasing is kept off the chain of operations from one
// iteration to the next: the reference value after the current one is
// loaded before the lanes know whether they rebase, and the step from the
// reference is made while they find out; only when one of them rebases is
// the step from 0 made too, and taken in the lanes that rebase.
//
// The vectors are iterated side by side in blocks of kBlock iterations;
// blocks follow one another until a quarter of the lanes wait for a new
// pixel. A lane whose orbit ends stops counting (its "live" mask is cleared)
// but goes on computing until the run of blocks is over; its index into the
// reference orbits is rebased like any other, so it never leaves them. Then
// its pixel is written and the lane takes the next pixel.

constexpr int kGroupLanes = kVectors * kLanes;
constexpr int kBlock = 8;
constexpr int kWaitingLanes = kGroupLanes / 4 > 0 ? kGroupLanes / 4 : 1;
constexpr int kRunLength = 64;

#include "LaneCommon.h"

inline CV CScale(const CV& a, VD k)
{
	return CV{Mul(a.r, k), Mul(a.i, k)};
}

// The difference after one step of map `Map` for a pixel at dz from the
// reference value Z, whose constant differs by dc.
template <int Map>
inline CV DeepStep(const CV& Z, const CV& dz, const CV& dc)
{
	if constexpr (Map == kMandelbrotSet) {
		return CAdd(CMul(CAdd(CAdd(Z, Z), dz), dz), dc);
	} else if constexpr (Map == kJuliaSquarePlusC) {
		return CMul(CAdd(CAdd(Z, Z), dz), dz);
	} else if constexpr (Map == kJuliaCubePlusC) {
		const VD three = Splat(3.0);
		CV a = CAdd(CScale(Z, three), dz);
		CV b = CAdd(CMul(a, dz), CScale(CMul(Z, Z), three));
		return CMul(b, dz);
	} else {
		static_assert(kNoStepFor<Map>, "a deep step for every form the deep path follows");
	}
}

// The state of the lanes of one vector.
struct PerturbedLanes {
	CV dz;			// the orbit's difference from the reference value at m
	CV dc;			// the difference of the map's constant (the Mandelbrot set only)
	CV Z;			// the reference value at m
	VN m;
	VN rebaseAfter;	// rebase once m passes this
	VN n;			// iterations made
	VM live;		// lanes whose orbit goes on
	int occupied;	// lanes that carry a pixel
};

template <int Map>
class DeepLaneKernel {
public:
	explicit DeepLaneKernel(const DeepLaneJob* job)
		: fJob(job), fFeed(job, job->columnOffset, job->rowOffset),
		  fRadiusSquared(Splat(job->view.radiusSquared)),
		  fOrbitOne{Splat(job->orbit[1].real), Splat(job->orbit[1].imag)},
		  fStartValue{Splat(job->orbit[job->startIndex].real),
			  Splat(job->orbit[job->startIndex].imag)},
		  fLastCount(SplatN(job->view.MaxIterations - 1)),
		  fCriticalRebaseAfter(SplatN(job->criticalRebaseAfter)),
		  fGlitches(MaskFromBits(job->CorrectGlitches ? (1 << kLanes) - 1 : 0))
	{
		for (int l = 0; l < kLanes; l++)
			fLaneMasks[l] = MaskFromBits(1 << l);
	}

	int64 Run()
	{
		PerturbedLanes lanes[kVectors];
		for (int v = 0; v < kVectors; v++) {
			PerturbedLanes& s = lanes[v];
			s.dz = s.dc = CV{Splat(0.0), Splat(0.0)};
			s.Z = fStartValue;
			s.m = SplatN(fJob->startIndex);
			s.rebaseAfter = SplatN(fJob->startRebaseAfter);
			s.n = SplatN(0);
			s.live = MaskFromBits(0);
			s.occupied = 0;
			Refill(lanes[v], v, (1 << kLanes) - 1);
		}
		for (;;) {
			int ended[kVectors];
			for (int block = 0; block < kRunLength / kBlock; block++) {
				Block(lanes);
				int waiting = 0;
				for (int v = 0; v < kVectors; v++) {
					ended[v] = ~MaskBits(lanes[v].live) & lanes[v].occupied;
					waiting += __builtin_popcount(ended[v]);
				}
				if (waiting >= kWaitingLanes)
					break;
			}
			bool anyOccupied = false;
			for (int v = 0; v < kVectors; v++) {
				if (ended[v] != 0)
					Refill(lanes[v], v, ended[v]);
				anyOccupied = anyOccupied || lanes[v].occupied != 0;
			}
			if (!anyOccupied || (fJob->stop != nullptr && *fJob->stop))
				return fFeed.Total();
		}
	}

private:
	void Block(PerturbedLanes (&lanes)[kVectors])
	{
		const CV zero = {Splat(0.0), Splat(0.0)};
		const VN oneN = SplatN(1);
		for (int b = 0; b < kBlock; b++) {
#pragma GCC unroll 4
			for (int v = 0; v < kVectors; v++) {
				PerturbedLanes& s = lanes[v];
				VN next = IncrementN(s.m);
				CV nextZ;
				LoadOrbit(fJob->orbit, next, &nextZ.r, &nextZ.i);
				CV z = CAdd(s.Z, s.dz);
				VD squaredModulus = Add(Mul(z.r, z.r), Mul(z.i, z.i));
				VM ended = Or(NotLess(squaredModulus, fRadiusSquared),
					GreaterN(s.n, fLastCount));
				s.live = AndNot(s.live, ended);
				s.n = CountLive(s.n, s.live);
				VD dzSquaredModulus = Add(Mul(s.dz.r, s.dz.r), Mul(s.dz.i, s.dz.i));
				VM rebase = Or(And(Less(squaredModulus, dzSquaredModulus), fGlitches),
					GreaterN(s.m, s.rebaseAfter));
				CV followed = DeepStep<Map>(s.Z, s.dz, s.dc);
				if (MaskBits(rebase) == 0) {
					s.dz = followed;
					s.Z = nextZ;
					s.m = next;
					continue;
				}
				CV rebased = DeepStep<Map>(zero, z, s.dc);
				s.dz.r = Select(rebase, rebased.r, followed.r);
				s.dz.i = Select(rebase, rebased.i, followed.i);
				s.Z.r = Select(rebase, fOrbitOne.r, nextZ.r);
				s.Z.i = Select(rebase, fOrbitOne.i, nextZ.i);
				s.m = SelectN(rebase, oneN, next);
				s.rebaseAfter = SelectN(rebase, fCriticalRebaseAfter, s.rebaseAfter);
			}
		}
	}

	// Writes the pixels of the lanes in `bits` and gives those lanes the
	// next pixels; lanes left without a pixel stop carrying one.
	void Refill(PerturbedLanes& s, int v, int bits)
	{
		int64 n[kLanes];
		StoreN(n, s.n);
		const VN startIndex = SplatN(fJob->startIndex);
		const VN startRebaseAfter = SplatN(fJob->startRebaseAfter);
		for (; bits != 0; bits &= bits - 1) {
			int l = __builtin_ctz(bits);
			double real, imag;
			VM lane = fLaneMasks[l];
			SetCarrying(s, l, lane, fFeed.Exchange(v * kLanes + l, n[l], &real, &imag));
			CV offset = {Splat(real), Splat(imag)};
			CV none = {Splat(0.0), Splat(0.0)};
			CV dz = Map == kMandelbrotSet ? none : offset;
			CV dc = Map == kMandelbrotSet ? offset : none;
			s.dz.r = Select(lane, dz.r, s.dz.r);
			s.dz.i = Select(lane, dz.i, s.dz.i);
			s.dc.r = Select(lane, dc.r, s.dc.r);
			s.dc.i = Select(lane, dc.i, s.dc.i);
			s.Z.r = Select(lane, fStartValue.r, s.Z.r);
			s.Z.i = Select(lane, fStartValue.i, s.Z.i);
			s.m = SelectN(lane, startIndex, s.m);
			s.rebaseAfter = SelectN(lane, startRebaseAfter, s.rebaseAfter);
			s.n = SelectN(lane, SplatN(0), s.n);
		}
	}

	const DeepLaneJob* fJob;
	PixelFeed fFeed;
	const VD fRadiusSquared;
	const CV fOrbitOne;		// where a rebased orbit goes on
	const CV fStartValue;	// where every orbit starts
	const VN fLastCount;
	const VN fCriticalRebaseAfter;
	const VM fGlitches;		// all lanes when glitches are corrected
	VM fLaneMasks[kLanes];	// lane l alone
};

// One form's deep kernel, as an entry of the dispatch below; nothing for a
// form the deep path does not follow.
template <int Map>
struct DeepMapRender {
	static int64 Run(const DeepLaneJob* job)
	{
		if constexpr (kFractalForms[Map].hasDeepPath)
			return DeepLaneKernel<Map>(job).Run();
		else
			return 0;
	}
};

inline int64 RenderDeepLanes(const DeepLaneJob* job)
{
	static constexpr EveryForm<int64 (*)(const DeepLaneJob*)> kRenders
		= EveryFormEntry<DeepMapRender>();
	if (job->view.FractalID < 0 || job->view.FractalID >= kFormCount)
		return 0;
	return kRenders.entries[job->view.FractalID](job);
}

#endif
