// The kernel that tests for escape only at the ends of blocks, for
// FractalLanes.h. It runs the rational maps (0..10) on the jobs where an
// orbit that has escaped stays escaped (EscapeIsLasting).
//
// kVectors vectors of lanes run kBlock iterations at a time with no test at
// all, storing Z every kSpacing iterations ("marks"). A quotient whose
// divisor comes near zero turns Z into NaN, which stays NaN. At the end of
// the block each lane's Z is tested:
// - Z escaped or NaN: the orbit ended inside the block, or may have (a guard
//   may have fired). Escape lasts and NaN stays, so the first mark that has
//   escaped or is NaN follows the event, and the values up to the mark
//   before it are the definition's (no divisor came near zero before it).
//   The orbit is collected with that mark, and the lane takes a new pixel
//   at once. Collected orbits are followed again kReplayVectors vectors at
//   a time, by the definition and testing every iteration, for the
//   kSpacing + 1 iterations that hold their end; the rare ones that go on
//   (a divisor came near zero but no guard fired) are finished by the
//   tested kernel.
// - the count reached the limit, or Z repeats the value kept (Brent's scheme,
//   as in the tested kernel: Z passed every test along the period, since an
//   escape would have lasted): the orbit is bounded.
// A lane counts its iterations from the block end at which it took its
// pixel, so the counts cost nothing inside a block. The lanes' state stays
// in memory between blocks. The lanes that end are handled a vector at a
// time: the orbits to follow again are packed into the collection, and new
// pixels of the row spread over the lanes that took them.

// The offset of lane l's pixel from lane 0's.
constexpr int64 kPixelOffset[8] = {0, 4, 8, 12, 16, 20, 24, 28};

// n * k, for k a power of two.
template <int k>
inline VN TimesN(VN n)
{
	static_assert(k > 0 && (k & (k - 1)) == 0, "a power of two");
	for (int i = 1; i < k; i *= 2)
		n = DoubleN(n);
	return n;
}

// z * z + c, with the cross term zi zr + zr zi taken as 2 (zr zi): the same
// value to the bit (a product's double is exact, and so is its sum with
// itself), but made on a multiply pipe instead of an add pipe. Squares
// alternating the two forms keep both kinds of pipe equally busy. `two` must
// be hidden from the compiler, which would turn the product back into a sum.
inline CV SquarePlusDoubled(const CV& z, const CV& c, VD two)
{
	return CV{Add(Sub(Mul(z.r, z.r), Mul(z.i, z.i)), c.r), Add(Mul(two, Mul(z.r, z.i)), c.i)};
}

template <int Map, int kVectors, int kBlock, int kSpacing, class FinishKernel>
class BlockKernel {
	static constexpr int kGroupLanes = kVectors * kLanes;
	static constexpr bool kGuarded = kFractalForms[Map].hasGuard;
	// The maps that add a value to Z * Z, which SquarePlusDoubled can take.
	static constexpr bool kSquarePlus = Map == kMandelbrotSet || Map == kJuliaSquarePlusC;
	static constexpr int kMarks = kBlock / kSpacing;
	static constexpr int kReplayLanes = kReplayVectors * kLanes;
	// Room for at least four groups, and for two blocks' worth of ends.
	static constexpr int kReplayGroups = 2 * kGroupLanes > 4 * kReplayLanes
		? (2 * kGroupLanes + kReplayLanes - 1) / kReplayLanes : 4;
	static constexpr int kReplays = kReplayGroups * kReplayLanes;
	static_assert(kMarks * kSpacing == kBlock, "marks divide the block");

	// The lanes of one vector.
	struct LaneVector {
		double zr[kLanes], zi[kLanes];
		double pr[kLanes], pi[kLanes];
		double savedr[kLanes], savedi[kLanes];	// a value Z took earlier
		int64 begun[kLanes];	// the clock when the lane took its pixel
		int64 saveAt[kLanes];	// the value is replaced once the clock passes this
		int64 pixel[kLanes];	// the address of the lane's pixel
	};

	// Orbits collected to be followed again, from a mark on; a vector's
	// worth of room past the end takes a packed store's unused lanes.
	struct Replays {
		double zr[kReplays + kLanes], zi[kReplays + kLanes];
		double pr[kReplays + kLanes], pi[kReplays + kLanes];
		int64 n[kReplays + kLanes];
		int64 pixel[kReplays + kLanes];
	};

public:
	explicit BlockKernel(const LaneJob* job)
		: fJob(job), fFeed(job), fTotals{0, 0}, fKeepEnds(KeepsEnds(job)), fClock(0), fBlocks(0),
		  fReplayCount(0),
		  fGoOnCount(0), fOccupied(0), fRadiusSquared(Splat(job->data.Modulus))
	{
		fConstants.c = CV{Splat(job->data.ConstantC.real), Splat(job->data.ConstantC.imag)};
		fConstants.d = CV{Splat(job->data.ConstantD.real), Splat(job->data.ConstantD.imag)};
	}

	RowTotals Run()
	{
		for (int lane = 0; lane < kGroupLanes; lane++)
			RefillLane(lane);
		while (fOccupied != 0) {
			Block();
			fTotals.computed += kBlock * __builtin_popcountll(fOccupied);
			fClock += kBlock;
			EndBlock();
		}
		ReplayCollected();
		FinishGoingOn();
		return fTotals;
	}

private:
	void Block()
	{
		const VD nan = Splat(__builtin_nan(""));
		const VD two = OpaqueSplat(2.0);
		// Every loop over the vectors is unrolled, so that their values stay
		// in registers.
		CV z[kVectors], p[kVectors];
#pragma GCC unroll 8
		for (int v = 0; v < kVectors; v++) {
			z[v] = CV{Load(fLanes[v].zr), Load(fLanes[v].zi)};
			p[v] = CV{Load(fLanes[v].pr), Load(fLanes[v].pi)};
		}
		for (int m = 0; m < kMarks; m++) {
#pragma GCC unroll 8
			for (int v = 0; v < kVectors; v++) {
				Store(fMarkReal[v][m], z[v].r);
				Store(fMarkImag[v][m], z[v].i);
			}
			for (int b = 0; b < kSpacing; b++) {
#pragma GCC unroll 8
				for (int v = 0; v < kVectors; v++) {
					if (kSquarePlus && v % 2 == 1) {
						CV added = Map == kMandelbrotSet ? p[v] : fConstants.c;
						z[v] = SquarePlusDoubled(z[v], added, two);
						continue;
					}
					MarkedEnds<Map> e;
					z[v] = MapStep<Map>(z[v], p[v], fConstants, MaskFromBits(0), e);
					if (kGuarded)
						z[v].r = Select(e.nearZero, nan, z[v].r);
				}
			}
		}
#pragma GCC unroll 8
		for (int v = 0; v < kVectors; v++) {
			Store(fLanes[v].zr, z[v].r);
			Store(fLanes[v].zi, z[v].i);
		}
	}

	// Tests every lane, and ends the orbits of those whose orbit ended or
	// may have.
	void EndBlock()
	{
		bool save = ++fBlocks % kSaveBlocks == 0;
		// Lanes that took their pixel before this have reached the limit.
		VN limitBegun = SplatN(fClock - fJob->data.MaxIterations + 1);
		int marked[kVectors], ended[kVectors];
		int withEnds = 0;
#pragma GCC unroll 8
		for (int v = 0; v < kVectors; v++) {
			LaneVector& s = fLanes[v];
			CV z = {Load(s.zr), Load(s.zi)};
			VM escaped = NotLess(SquaredModulus(z), fRadiusSquared);
			int occupied = (int)(fOccupied >> (v * kLanes)) & ((1 << kLanes) - 1);
			marked[v] = MaskBits(escaped);
			ended[v] = MaskBits(Or(escaped, Bounded(s, z, limitBegun, save))) & occupied;
			withEnds |= ended[v] != 0 ? 1 << v : 0;
		}
		for (; withEnds != 0; withEnds &= withEnds - 1) {
			int v = __builtin_ctz(withEnds);
			EndLanes(v, ended[v], marked[v]);
		}
		if (fReplayCount > kReplays - kGroupLanes)
			ReplayCollected();
	}

	// The lanes of `s` whose count reached the limit or whose Z repeats the
	// value kept; on a `save` block, keeps Z in the lanes whose count has
	// doubled since the last one kept.
	VM Bounded(LaneVector& s, const CV& z, VN limitBegun, bool save)
	{
		CV saved = {Load(s.savedr), Load(s.savedi)};
		VN begun = LoadN(s.begun);
		VM bounded = Or(GreaterN(limitBegun, begun),
			And(SameBits(z.r, saved.r), SameBits(z.i, saved.i)));
		if (!save)
			return bounded;
		VN saveAt = LoadN(s.saveAt);
		VM keep = GreaterN(SplatN(fClock), saveAt);
		Store(s.savedr, Select(keep, z.r, saved.r));
		Store(s.savedi, Select(keep, z.i, saved.i));
		StoreN(s.saveAt, SelectN(keep, SubN(SplatN(2 * fClock), begun), saveAt));
		return bounded;
	}

	// Ends the orbits of the lanes of vector v in `ended`: those `marked`
	// are collected from the mark before their first escaped one, the
	// others are bounded. Those lanes take new pixels. A marked orbit whose
	// count reached the limit before it escaped is collected too: which
	// lanes are collected then does not wait for the marks, and its replay
	// finds the limit.
	void EndLanes(int v, int ended, int marked)
	{
		LaneVector& s = fLanes[v];
		int replay = ended & marked;
		int bounded = ended & ~marked;
		if (replay != 0) {
			CV start;
			VN passed = LastMarkBefore(v, &start);
			VN n = SubN(AddN(SplatN(fClock - kBlock), TimesN<kSpacing>(passed)), LoadN(s.begun));
			int r = fReplayCount;
			Store(fReplays.zr + r, Pack(start.r, replay));
			Store(fReplays.zi + r, Pack(start.i, replay));
			if (Map == kMandelbrotSet) {
				Store(fReplays.pr + r, Pack(Load(s.pr), replay));
				Store(fReplays.pi + r, Pack(Load(s.pi), replay));
			}
			StoreN(fReplays.n + r, PackN(n, replay));
			StoreN(fReplays.pixel + r, PackN(LoadN(s.pixel), replay));
			fReplayCount = r + __builtin_popcount(replay);
		}
		fTotals.counts += __builtin_popcount(bounded) * fJob->data.MaxIterations;
		for (; bounded != 0; bounded &= bounded - 1)
			StorePixel(fJob, (uint8*)s.pixel[__builtin_ctz(bounded)], fJob->data.MaxIterations,
				0.0, 0.0);
		Refill(v, ended);
	}

	// The replay's start for each lane of vector v: the last of its marks
	// whose Z has not escaped, mark 0 (the block's start) where none after
	// it has; returns that mark's number. Escape lasts and NaN stays, so the
	// marks that have not escaped come first, and each test halves the
	// marks in question: a test of the middle one keeps, by blends, the
	// upper half where it has not escaped and the lower half where it has.
	VN LastMarkBefore(int v, CV* start)
	{
		static_assert((kMarks & (kMarks - 1)) == 0, "the marks halve down to one");
		CV marks[kMarks];
#pragma GCC unroll 16
		for (int m = 0; m < kMarks; m++)
			marks[m] = CV{Load(fMarkReal[v][m]), Load(fMarkImag[v][m])};
		VN passed = SplatN(0);
#pragma GCC unroll 8
		for (int half = kMarks / 2; half > 0; half /= 2) {
			VM before = Greater(fRadiusSquared, SquaredModulus(marks[half]));
#pragma GCC unroll 8
			for (int m = 0; m < half; m++) {
				marks[m].r = Select(before, marks[m + half].r, marks[m].r);
				marks[m].i = Select(before, marks[m + half].i, marks[m].i);
			}
			passed = CountLive(DoubleN(passed), before);
		}
		*start = marks[0];
		return passed;
	}

	// Gives the lanes of vector v in `bits` the next pixels: spread over
	// them at once while the row lasts, one by one where it ends.
	void Refill(int v, int bits)
	{
		int k = __builtin_popcount(bits);
		if (fFeed.InRow() < k) {
			for (; bits != 0; bits &= bits - 1)
				RefillLane(v * kLanes + __builtin_ctz(bits));
			return;
		}
		LaneVector& s = fLanes[v];
		VM lanes = MaskFromBits(bits);
		VD pr = Spread(Load(fFeed.RowReal()), bits);
		VD pi = Splat(fFeed.RowImag());
		VN pixel = AddN(SplatN((int64)fFeed.RowPixel()), LoadN(kPixelOffset));
		fFeed.Skip(k);
		VD zr = Map == kMandelbrotSet ? Splat(0.0) : pr;
		VD zi = Map == kMandelbrotSet ? Splat(0.0) : pi;
		Store(s.zr, Select(lanes, zr, Load(s.zr)));
		Store(s.zi, Select(lanes, zi, Load(s.zi)));
		Store(s.savedr, Select(lanes, zr, Load(s.savedr)));
		Store(s.savedi, Select(lanes, zi, Load(s.savedi)));
		if (Map == kMandelbrotSet) {
			Store(s.pr, Select(lanes, pr, Load(s.pr)));
			Store(s.pi, Select(lanes, pi, Load(s.pi)));
		}
		StoreN(s.begun, SelectN(lanes, SplatN(fClock), LoadN(s.begun)));
		StoreN(s.saveAt, SelectN(lanes, SplatN(fClock), LoadN(s.saveAt)));
		StoreN(s.pixel, SelectN(lanes, SpreadN(pixel, bits), LoadN(s.pixel)));
	}

	// Gives lane `lane` the next pixel, or leaves it without one.
	void RefillLane(int lane)
	{
		LaneVector& s = fLanes[lane / kLanes];
		int l = lane % kLanes;
		OrbitStart o = {};
		if (fFeed.Next(&o))
			fOccupied |= (uint64)1 << lane;
		else
			fOccupied &= ~((uint64)1 << lane);
		s.zr[l] = s.savedr[l] = o.real;
		s.zi[l] = s.savedi[l] = o.imag;
		s.pr[l] = o.pointReal;
		s.pi[l] = o.pointImag;
		s.begun[l] = s.saveAt[l] = fClock;
		s.pixel[l] = (int64)o.pixel;
	}

	// Follows the collected orbits by the definition, testing every
	// iteration, through kSpacing + 1 tests.
	void ReplayCollected()
	{
		int count = fReplayCount;
		for (int r = count; r % kReplayLanes != 0; r++) {
			fReplays.zr[r] = fReplays.zi[r] = fReplays.pr[r] = fReplays.pi[r] = 0.0;
			fReplays.n[r] = 0;
			fReplays.pixel[r] = 0;
		}
		for (int g = 0; g < count; g += kReplayLanes) {
			if (fKeepEnds)
				ReplayGroup<true>(g);
			else
				ReplayGroup<false>(g);
		}
		fReplayCount = 0;
	}

	// KeepEnds: each orbit's final value is kept, for smooth colouring.
	template <bool KeepEnds>
	void ReplayGroup(int g)
	{
		const VD nan = Splat(__builtin_nan(""));
		CV z[kReplayVectors], p[kReplayVectors];
		VN n[kReplayVectors];
		for (int v = 0; v < kReplayVectors; v++) {
			int r = g + v * kLanes;
			z[v] = CV{Load(fReplays.zr + r), Load(fReplays.zi + r)};
			p[v] = Map == kMandelbrotSet ? CV{Load(fReplays.pr + r), Load(fReplays.pi + r)} : z[v];
			n[v] = LoadN(fReplays.n + r);
		}
		// The orbit ends at one of the kSpacing + 1 tests; with a guard it
		// may go on, from the value after the last step. Keeping ends, an
		// ended lane's Z stays as it was at the test it failed, which it
		// then fails every time: Z is the orbit's final value.
#pragma GCC unroll 8
		for (int b = 0; b <= kSpacing; b++) {
#pragma GCC unroll 8
			for (int v = 0; v < kReplayVectors; v++) {
				VM stillLive = Greater(fRadiusSquared, SquaredModulus(z[v]));
				n[v] = CountLive(n[v], stillLive);
				if (b == kSpacing && !kGuarded)
					continue;
				ExactEnds e;
				e.guard = MaskFromBits(0);
				CV next = MapStep<Map>(z[v], p[v], fConstants, MaskFromBits(0), e);
				if (kGuarded)
					next.r = Select(e.guard, nan, next.r);
				if (KeepEnds) {
					z[v].r = Select(stillLive, next.r, z[v].r);
					z[v].i = Select(stillLive, next.i, z[v].i);
				} else {
					z[v] = next;
				}
			}
		}
		int64 counts[kReplayLanes];
		double zr[kReplayLanes], zi[kReplayLanes];
		for (int v = 0; v < kReplayVectors; v++) {
			StoreN(counts + v * kLanes, n[v]);
			Store(zr + v * kLanes, z[v].r);
			Store(zi + v * kLanes, z[v].i);
		}
		// The totals are summed here: a pixel's store could alias them, so
		// adding to them in the loop would chain every lane through memory.
		const LaneJob* job = fJob;
		int64 limit = job->data.MaxIterations;
		int64 counted = 0;
		int followed = 0;
		for (int l = 0; l < kReplayLanes; l++) {
			int r = g + l;
			uint8* pixel = (uint8*)fReplays.pixel[r];
			if (pixel == nullptr)
				continue;
			followed++;
			int64 count = counts[l] < limit ? counts[l] : limit;
			if (!kGuarded || counts[l] - fReplays.n[r] <= kSpacing || count == limit) {
				StorePixel(job, pixel, count, zr[l], zi[l]);
				counted += count;
			} else {
				double pr = Map == kMandelbrotSet ? fReplays.pr[r] : 0.0;
				double pi = Map == kMandelbrotSet ? fReplays.pi[r] : 0.0;
				GoOn(OrbitStart{pr, pi, zr[l], zi[l], count, pixel});
			}
		}
		fTotals.counts += counted;
		fTotals.computed += followed * (kGuarded ? kSpacing + 1 : kSpacing);
	}

	// Keeps an orbit that passed every test of its replay, for the tested
	// kernel.
	void GoOn(const OrbitStart& o)
	{
		fGoingOn[fGoOnCount++] = o;
		if (fGoOnCount == kReplays)
			FinishGoingOn();
	}

	void FinishGoingOn()
	{
		if (fGoOnCount == 0)
			return;
		RowTotals finished = FinishKernel(fJob, OrbitListFeed(fGoingOn, fGoOnCount)).Run();
		fTotals.counts += finished.counts;
		fTotals.computed += finished.computed;
		fGoOnCount = 0;
	}

	const LaneJob* fJob;
	RowFeed<Map> fFeed;
	RowTotals fTotals;
	const bool fKeepEnds;
	int64 fClock;	// iterations made by the lanes since the start
	int64 fBlocks;
	int fReplayCount;
	int fGoOnCount;
	uint64 fOccupied;	// lanes that carry a pixel, lane l of vector v at bit v * kLanes + l
	const VD fRadiusSquared;
	Constants fConstants;
	alignas(64) LaneVector fLanes[kVectors];
	alignas(64) double fMarkReal[kVectors][kMarks][kLanes];
	alignas(64) double fMarkImag[kVectors][kMarks][kLanes];
	alignas(64) Replays fReplays;
	OrbitStart fGoingOn[kReplays];
};
