#ifndef FRACTAL_LANES_H
#define FRACTAL_LANES_H

// The fast iteration kernel, written once over a vector of double lanes.
// A file that includes this header first defines, inside an unnamed
// namespace, the lane types VD (doubles) and VM (lane masks), kLanes, the
// number kVectors of vectors iterated side by side (as many as the registers
// hold), and these operations:
//   VD Splat(double); VD Load(const double*); void Store(double*, VD);
//   VD Add, Sub, Mul, Div (VD, VD); VD Abs(VD);
//   VM Less(a, b)     a < b, false when unordered
//   VM Greater(a, b)  a > b, false when unordered
//   VM NotLess(a, b)  a >= b or unordered
//   VM Equal(a, b)    a == b
//   VM SameBits(a, b) the same 64 bits
//   VM Or, And, AndNot(a, b) (a and not b); VD Select(VM, VD yes, VD no);
//   int MaskBits(VM); VM MaskFromBits(int); bool Any(VM);
// and for VN, the lanes' iteration counts as 64-bit integers:
//   VN SplatN(int64); VN LoadN(const int64*); void StoreN(int64*, VN);
//   VN CountLive(VN n, VM live) (n + 1 in the live lanes);
//   VM GreaterN(a, b); VN SelectN(VM, VN yes, VN no); VN DoubleN(VN) (2n).
// It then includes this header inside the same unnamed namespace, so every
// instance has internal linkage.
//
// Each lane carries one pixel. kVectors vectors are iterated side by side, in
// blocks of kBlock iterations; blocks follow one another until a quarter of
// the lanes wait for a new pixel. A lane whose orbit ends stops counting (its
// "live" mask is cleared) but goes on computing until the run of blocks is
// over; then its pixel is written and the lane takes the next pixel of the
// worker's rows. The operations on each lane are exactly those of the
// definition, in the same order, so every count is the same:
// - a guard that fires turns Z into NaN, which the next escape test takes as
//   the end of the orbit with the count just made;
// - the counts are tested against the limit only in the blocks that start
//   within kBlock iterations of it: further away they cannot reach it;
// - an orbit whose Z repeats an earlier value bit for bit is periodic: it
//   passed the escape test and the guard all along the period, so it never
//   escapes and its count is MaxIterations. At the end of every block each
//   live lane compares Z with the value it keeps; at the end of every
//   kSaveBlocks-th block it keeps the new value if its count has doubled
//   since the last one kept (Brent's scheme: the kept value eventually lies
//   on the cycle, at a distance that is a multiple of the period).

constexpr int kGroupLanes = kVectors * kLanes;
constexpr int kBlock = 16;
// A run of blocks ends once this many lanes wait, or after kRunLength
// iterations.
constexpr int kWaitingLanes = kGroupLanes / 4;
constexpr int kRunLength = 64;
// Keeping new values costs a good part of a block; the values are kept
// further apart when it is done less often, but still twice as far each
// time, so the cycles are found about as soon. Longer blocks pay for their
// bookkeeping better but end orbits and find cycles later: sixteen
// iterations, with new values every other block, measured best.
constexpr int kSaveBlocks = 2;

#include "LaneCommon.h"

struct Constants {
	CV c;
	CV d;
};

// The guarded quotient a / b.
inline CV CDiv(const CV& a, const CV& b)
{
	VD d = Add(Mul(b.r, b.r), Mul(b.i, b.i));
	VD k = Select(Greater(d, Splat(1e-10)), Div(Splat(1.0), d), Splat(1e10));
	return CV{Mul(Add(Mul(a.r, b.r), Mul(a.i, b.i)), k), Mul(Sub(Mul(a.i, b.r), Mul(a.r, b.i)), k)};
}

inline VM Guard(const CV& x)
{
	return And(Less(Abs(x.r), Splat(0.001)), Less(Abs(x.i), Splat(0.001)));
}

// The library's transcendental functions, lane by lane, so that each lane
// takes exactly the library's result. Lanes outside `live` are skipped.
template <void (*F)(Complex*, Complex*)>
inline CV PerLane(const CV& a, VM live)
{
	double re[kLanes], im[kLanes];
	Store(re, a.r);
	Store(im, a.i);
	int bits = MaskBits(live);
	for (int l = 0; l < kLanes; l++) {
		if (!(bits & (1 << l)))
			continue;
		Complex in = {re[l], im[l]};
		Complex out;
		F(&in, &out);
		re[l] = out.real;
		im[l] = out.imag;
	}
	return CV{Load(re), Load(im)};
}

// One application of map `Map` to z (p is the pixel's point). Sets `guard`
// in the lanes whose guard fires; maps without a guard leave it alone. The
// lanes outside `live` may take any value.
template <int Map>
inline CV MapStep(const CV& z, const CV& p, const Constants& k, VM live, VM& guard)
{
	CV w1, w2, w3;
	switch (Map) {
		case 0:
			return CAdd(CMul(z, z), p);
		case 1:
			return CAdd(CMul(z, z), k.c);
		case 2:
			w1 = CMul(z, z);
			guard = Guard(z);
			return CAdd(w1, CDiv(k.c, z));
		case 3:
			w1 = CMul(z, z);
			guard = Guard(w1);
			return CAdd(w1, CDiv(k.c, w1));
		case 4:
			w1 = CMul(z, z);
			return CAdd(k.c, CMul(z, w1));
		case 5:
			guard = Guard(z);
			w1 = CMul(z, z);
			w2 = CMul(z, w1);
			return CAdd(w2, CDiv(k.c, z));
		case 6:
			guard = Guard(z);
			w1 = CMul(z, z);
			w2 = CMul(z, w1);
			w3 = CDiv(k.c, w1);
			return CAdd(w3, w2);
		case 7:
			guard = Guard(z);
			w1 = CMul(z, z);
			w2 = CMul(z, w1);
			return CAdd(w2, CDiv(k.c, w2));
		case 8:
			guard = Guard(z);
			w2 = CDiv(k.d, z);
			return CAdd(CMul(z, k.c), w2);
		case 9:
			guard = Guard(z);
			w3 = CDiv(k.d, CMul(z, z));
			return CAdd(CMul(z, k.c), w3);
		case 10:
			guard = Guard(z);
			w2 = CMul(z, z);
			w3 = CDiv(k.d, w2);
			return CAdd(CMul(w2, k.c), w3);
		case 11:
			return CMul(k.c, PerLane<ComplexExp>(z, live));
		case 12:
			w1 = PerLane<ComplexSin>(z, live);
			guard = Guard(w1);
			return CDiv(k.c, w1);
		case 13:
			w1 = PerLane<ComplexCos>(z, live);
			guard = Guard(w1);
			return CDiv(k.c, w1);
		default:
			w1 = PerLane<ComplexTan>(z, live);
			guard = Guard(w1);
			return CDiv(k.c, w1);
	}
}

constexpr bool HasGuard(int map)
{
	return map != 0 && map != 1 && map != 4 && map != 11;
}

// The state of the lanes of one vector.
struct LaneVector {
	CV z;
	CV p;
	VN n;			// iterations made
	VM live;		// lanes whose orbit goes on
	CV saved;		// a value Z took earlier in the orbit
	VN saveAfter;	// the value is replaced once the count passes this
	int occupied;	// lanes that carry a pixel
};

// Runs the iteration of map `Map` over the worker's rows; the limit must
// be positive.
template <int Map>
class LaneKernel {
public:
	explicit LaneKernel(const LaneJob* job)
		: fJob(job), fFeed(job, job->columnReal, job->rowImag), fBlocks(0),
		  fModulus(Splat(job->Modulus)),
		  fLimit(SplatN(job->MaxIterations)),
		  fLastCount(SplatN(job->MaxIterations - 1)),
		  fNearLimit(SplatN(job->MaxIterations - kBlock))
	{
		fConstants.c = CV{Splat(job->ConstantC.real), Splat(job->ConstantC.imag)};
		fConstants.d = CV{Splat(job->ConstantD.real), Splat(job->ConstantD.imag)};
		for (int l = 0; l < kLanes; l++)
			fLaneMasks[l] = MaskFromBits(1 << l);
	}

	int64 Run()
	{
		if (fJob->nRows <= 0 || fJob->width <= 0)
			return 0;
		LaneVector lanes[kVectors];
		for (int v = 0; v < kVectors; v++) {
			LaneVector& s = lanes[v];
			s.z = s.p = s.saved = CV{Splat(0.0), Splat(0.0)};
			s.n = s.saveAfter = SplatN(0);
			s.live = MaskFromBits(0);
			s.occupied = 0;
			Refill(v, s, (1 << kLanes) - 1);
		}
		for (;;) {
			int ended[kVectors];
			for (int block = 0; block < kRunLength / kBlock; block++) {
				// Within kBlock iterations of the limit the counts are tested
				// too; further away they cannot reach it during the block.
				VM nearLimit = MaskFromBits(0);
				for (int v = 0; v < kVectors; v++)
					nearLimit = Or(nearLimit, GreaterN(lanes[v].n, fNearLimit));
				if (Any(nearLimit))
					Block<true>(lanes);
				else
					Block<false>(lanes);
				// Counted across the runs, which may be shorter than
				// kSaveBlocks blocks.
				bool save = ++fBlocks % kSaveBlocks == 0;
				int waiting = 0;
				for (int v = 0; v < kVectors; v++) {
					EndRepeats(lanes[v]);
					if (save)
						Save(lanes[v]);
					ended[v] = ~MaskBits(lanes[v].live) & lanes[v].occupied;
					waiting += __builtin_popcount(ended[v]);
				}
				if (waiting >= kWaitingLanes)
					break;
			}
			bool anyOccupied = false;
			for (int v = 0; v < kVectors; v++) {
				if (ended[v] != 0)
					Refill(v, lanes[v], ended[v]);
				anyOccupied = anyOccupied || lanes[v].occupied != 0;
			}
			if (!anyOccupied)
				return fFeed.Total();
		}
	}

private:
	template <bool TestLimit>
	void Block(LaneVector (&lanes)[kVectors])
	{
		const VD nan = Splat(__builtin_nan(""));
		for (int b = 0; b < kBlock; b++) {
#pragma GCC unroll 8
			for (int v = 0; v < kVectors; v++) {
				LaneVector& s = lanes[v];
				VD mod = Add(Mul(s.z.r, s.z.r), Mul(s.z.i, s.z.i));
				VM ended = NotLess(mod, fModulus);
				if (TestLimit)
					ended = Or(ended, GreaterN(s.n, fLastCount));
				s.live = AndNot(s.live, ended);
				s.n = CountLive(s.n, s.live);
				VM guard = MaskFromBits(0);
				s.z = MapStep<Map>(s.z, s.p, fConstants, s.live, guard);
				if (HasGuard(Map))
					s.z.r = Select(guard, nan, s.z.r);
			}
		}
	}

	// Ends the orbits whose Z is the value kept.
	void EndRepeats(LaneVector& s)
	{
		// A live lane's kept value is never NaN: a NaN Z ends its orbit at
		// the next test, before it could be compared again.
		VM repeat = And(And(SameBits(s.z.r, s.saved.r), SameBits(s.z.i, s.saved.i)), s.live);
		s.n = SelectN(repeat, fLimit, s.n);
		s.live = AndNot(s.live, repeat);
	}

	// Keeps Z in the live lanes whose count has doubled since the last one
	// kept.
	void Save(LaneVector& s)
	{
		VM save = And(s.live, GreaterN(s.n, s.saveAfter));
		s.saved.r = Select(save, s.z.r, s.saved.r);
		s.saved.i = Select(save, s.z.i, s.saved.i);
		s.saveAfter = SelectN(save, DoubleN(s.n), s.saveAfter);
	}

	// Writes the pixels of the lanes in `bits` and gives those lanes the
	// next pixels; lanes left without a pixel stop carrying one. The new
	// values are blended into the vectors lane by lane.
	void Refill(int v, LaneVector& s, int bits)
	{
		int64 n[kLanes];
		StoreN(n, s.n);
		for (; bits != 0; bits &= bits - 1) {
			int l = __builtin_ctz(bits);
			double real, imag;
			VM lane = fLaneMasks[l];
			SetCarrying(s, l, lane, fFeed.Exchange(v * kLanes + l, n[l], &real, &imag));
			CV point = {Splat(real), Splat(imag)};
			CV start = Map == 0 ? CV{Splat(0.0), Splat(0.0)} : point;
			s.p.r = Select(lane, point.r, s.p.r);
			s.p.i = Select(lane, point.i, s.p.i);
			s.z.r = Select(lane, start.r, s.z.r);
			s.z.i = Select(lane, start.i, s.z.i);
			s.saved.r = Select(lane, start.r, s.saved.r);
			s.saved.i = Select(lane, start.i, s.saved.i);
			s.n = SelectN(lane, SplatN(0), s.n);
			s.saveAfter = SelectN(lane, SplatN(0), s.saveAfter);
		}
	}

	const LaneJob* fJob;
	PixelFeed fFeed;
	int64 fBlocks;
	const VD fModulus;
	const VN fLimit;
	const VN fLastCount;
	const VN fNearLimit;
	Constants fConstants;
	VM fLaneMasks[kLanes];	// lane l alone
};

inline int64 RenderLanes(const LaneJob* job)
{
	switch (job->FractalID) {
		case 0: return LaneKernel<0>(job).Run();
		case 1: return LaneKernel<1>(job).Run();
		case 2: return LaneKernel<2>(job).Run();
		case 3: return LaneKernel<3>(job).Run();
		case 4: return LaneKernel<4>(job).Run();
		case 5: return LaneKernel<5>(job).Run();
		case 6: return LaneKernel<6>(job).Run();
		case 7: return LaneKernel<7>(job).Run();
		case 8: return LaneKernel<8>(job).Run();
		case 9: return LaneKernel<9>(job).Run();
		case 10: return LaneKernel<10>(job).Run();
		case 11: return LaneKernel<11>(job).Run();
		case 12: return LaneKernel<12>(job).Run();
		case 13: return LaneKernel<13>(job).Run();
		case 14: return LaneKernel<14>(job).Run();
		default: return 0;
	}
}

#endif
