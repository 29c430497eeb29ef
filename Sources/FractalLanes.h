#ifndef FRACTAL_LANES_H
#define FRACTAL_LANES_H

// The fast iteration kernel, written once over a vector of double lanes.
// A file that includes this header first defines, inside an unnamed
// namespace, the lane types VD (doubles) and VM (lane masks), kLanes, and
// these operations:
//   VD Splat(double); VD Load(const double*); void Store(double*, VD);
//   VD Add, Sub, Mul, Div (VD, VD); VD Abs(VD);
//   VM Less(a, b)     a < b, false when unordered
//   VM Greater(a, b)  a > b, false when unordered
//   VM NotLess(a, b)  a >= b or unordered
//   VM Equal(a, b)    a == b
//   VM SameBits(a, b) the same 64 bits
//   VM Or, And, AndNot(a, b) (a and not b); VD Select(VM, VD yes, VD no);
//   int MaskBits(VM); VM MaskFromBits(int); bool Any(VM).
// It then includes this header inside the same unnamed namespace, so every
// instance has internal linkage.
//
// Each lane carries one pixel. Four vectors are iterated side by side; when a
// lane's orbit ends its pixel is written and the lane takes the next pixel of
// the worker's rows. The operations on each lane are exactly those of the
// definition, in the same order, so every count is the same. Two exact
// shortcuts end orbits early:
// - a guard that fires turns Z into NaN, which the next escape test takes as
//   the end of the orbit with the count just made;
// - an orbit whose Z repeats an earlier value bit for bit is periodic, never
//   escapes and never meets the guard, so its count is MaxIterations. Each
//   lane keeps the value of Z after 0, 1, 2, 4, 8, ... iterations and
//   compares every new value with it.

constexpr int kVectors = 4;
constexpr int kGroupLanes = kVectors * kLanes;

struct CV {
	VD r;
	VD i;
};

struct Constants {
	CV c;
	CV d;
};

inline CV CMul(const CV& a, const CV& b)
{
	return CV{Sub(Mul(a.r, b.r), Mul(a.i, b.i)), Add(Mul(a.i, b.r), Mul(a.r, b.i))};
}

inline CV CAdd(const CV& a, const CV& b)
{
	return CV{Add(a.r, b.r), Add(a.i, b.i)};
}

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
// takes exactly the library's result.
template <void (*F)(Complex*, Complex*)>
inline CV PerLane(const CV& a)
{
	double re[kLanes], im[kLanes];
	Store(re, a.r);
	Store(im, a.i);
	for (int l = 0; l < kLanes; l++) {
		Complex in = {re[l], im[l]};
		Complex out;
		F(&in, &out);
		re[l] = out.real;
		im[l] = out.imag;
	}
	return CV{Load(re), Load(im)};
}

// One application of map `Map` to z (p is the pixel's point). Sets `guard`
// in the lanes whose guard fires; maps without a guard leave it alone.
template <int Map>
inline CV MapStep(const CV& z, const CV& p, const Constants& k, VM& guard)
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
			return CMul(k.c, PerLane<ComplexExp>(z));
		case 12:
			w1 = PerLane<ComplexSin>(z);
			guard = Guard(w1);
			return CDiv(k.c, w1);
		case 13:
			w1 = PerLane<ComplexCos>(z);
			guard = Guard(w1);
			return CDiv(k.c, w1);
		default:
			w1 = PerLane<ComplexTan>(z);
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
	VD n;		// iterations made
	CV saved;	// Z after `saveAt` iterations, or the start value
	VD saveAt;
	VM live;	// lanes that carry a pixel
};

// Hands out the pixels of the worker's rows in order.
class PixelFeed {
public:
	explicit PixelFeed(const LaneJob* job) : fJob(job), fRow(0), fColumn(0) {}

	bool Next(double* real, double* imag, uint8** pixel)
	{
		if (fRow >= fJob->nRows || fJob->width <= 0)
			return false;
		*real = fJob->columnReal[fColumn];
		*imag = fJob->rowImag[fRow];
		*pixel = fJob->rowPixels[fRow] + 4 * fColumn;
		if (++fColumn == fJob->width) {
			fColumn = 0;
			fRow++;
		}
		return true;
	}

private:
	const LaneJob* fJob;
	long fRow;
	long fColumn;
};

template <int Map>
class LaneKernel {
public:
	explicit LaneKernel(const LaneJob* job)
		: fJob(job), fFeed(job), fTotal(0)
	{
		for (int l = 0; l < kGroupLanes; l++)
			fPixel[l] = nullptr;
	}

	int64 Run()
	{
		const VD modulus = Splat(fJob->Modulus);
		const VD limit = Splat((double)fJob->MaxIterations);
		const VD one = Splat(1.0);
		Constants k;
		k.c = CV{Splat(fJob->ConstantC.real), Splat(fJob->ConstantC.imag)};
		k.d = CV{Splat(fJob->ConstantD.real), Splat(fJob->ConstantD.imag)};
		for (int v = 0; v < kVectors; v++) {
			fLanes[v].live = MaskFromBits(0);
			Refill(v, (1 << kLanes) - 1);
		}
		for (;;) {
			VM ended[kVectors];
			for (int v = 0; v < kVectors; v++) {
				const LaneVector& s = fLanes[v];
				VD mod = Add(Mul(s.z.r, s.z.r), Mul(s.z.i, s.z.i));
				ended[v] = And(Or(NotLess(mod, modulus), NotLess(s.n, limit)), s.live);
			}
			if (Any(Or(Or(ended[0], ended[1]), Or(ended[2], ended[3])))) {
				bool anyLive = false;
				for (int v = 0; v < kVectors; v++) {
					int bits = MaskBits(ended[v]);
					if (bits != 0)
						Refill(v, bits);
					anyLive = anyLive || MaskBits(fLanes[v].live) != 0;
				}
				if (!anyLive)
					return fTotal;
				continue;
			}
			for (int v = 0; v < kVectors; v++) {
				LaneVector& s = fLanes[v];
				VM guard = MaskFromBits(0);
				s.n = Add(s.n, one);
				CV z = MapStep<Map>(s.z, s.p, k, guard);
				VM repeat = And(SameBits(z.r, s.saved.r), SameBits(z.i, s.saved.i));
				if (HasGuard(Map)) {
					repeat = AndNot(repeat, guard);
					z.r = Select(guard, Splat(__builtin_nan("")), z.r);
				}
				s.n = Select(repeat, limit, s.n);
				VM save = Equal(s.n, s.saveAt);
				s.saved.r = Select(save, z.r, s.saved.r);
				s.saved.i = Select(save, z.i, s.saved.i);
				s.saveAt = Select(save, Add(s.saveAt, s.saveAt), s.saveAt);
				s.z = z;
			}
		}
	}

private:
	// Writes the pixels of the lanes in `bits` and gives those lanes the
	// next pixels; lanes left without a pixel stop carrying one.
	void Refill(int v, int bits)
	{
		LaneVector& s = fLanes[v];
		double zr[kLanes], zi[kLanes], pr[kLanes], pi[kLanes], n[kLanes];
		double sr[kLanes], si[kLanes], at[kLanes];
		Store(zr, s.z.r);
		Store(zi, s.z.i);
		Store(pr, s.p.r);
		Store(pi, s.p.i);
		Store(n, s.n);
		Store(sr, s.saved.r);
		Store(si, s.saved.i);
		Store(at, s.saveAt);
		int live = MaskBits(s.live);
		for (int l = 0; l < kLanes; l++) {
			if (!(bits & (1 << l)))
				continue;
			uint8*& pixel = fPixel[v * kLanes + l];
			if (pixel != nullptr) {
				long count = (long)n[l];
				StoreFractalPixel(pixel, count, fJob->MaxIterations, fJob->colours);
				fTotal += count;
			}
			if (fFeed.Next(&pr[l], &pi[l], &pixel)) {
				live |= 1 << l;
			} else {
				pixel = nullptr;
				live &= ~(1 << l);
				pr[l] = 0.0;
				pi[l] = 0.0;
			}
			zr[l] = Map == 0 ? 0.0 : pr[l];
			zi[l] = Map == 0 ? 0.0 : pi[l];
			n[l] = 0.0;
			sr[l] = zr[l];
			si[l] = zi[l];
			at[l] = 1.0;
		}
		s.z = CV{Load(zr), Load(zi)};
		s.p = CV{Load(pr), Load(pi)};
		s.n = Load(n);
		s.saved = CV{Load(sr), Load(si)};
		s.saveAt = Load(at);
		s.live = MaskFromBits(live);
	}

	const LaneJob* fJob;
	PixelFeed fFeed;
	int64 fTotal;
	LaneVector fLanes[kVectors];
	uint8* fPixel[kGroupLanes];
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
