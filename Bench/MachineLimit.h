#ifndef MACHINE_LIMIT_H
#define MACHINE_LIMIT_H

// The machine's arithmetic limit for the iteration kernel: the clock, from a
// chain of dependent integer additions (one per cycle on every x86-64 core),
// how many vector additions, multiplications and divisions a cycle takes on
// each path (two of each pipe, and the divisions measured), and from those
// and the operations of one step of a map, the iterations per second that
// no kernel on that path can pass.

#include <FractalForms.h>
#include <FractalRender.h>

#include <algorithm>
#include <time.h>

namespace bench {

// Operations of one step of a map on one lane, the escape test aside: the
// exact step shares the squares of Z between the square and the modulus.
struct StepOperations {
	int multiplies;
	int additions;	// subtractions included
	int divisions;
};

// False for the maps whose step calls the library's transcendental
// functions, which have no such limit.
inline bool OperationsOfMap(long map, StepOperations* ops)
{
	switch (map) {
		case kMandelbrotSet:
		case kJuliaSquarePlusC:
			// Z*Z: three products (the cross product once, doubled), a
			// difference and the doubling; then C or P added.
			*ops = StepOperations{3, 4, 0};
			return true;
		case 2:
			// Z*Z as above; C/Z: the modulus of Z from the same squares,
			// one reciprocal, four products and two sums, two products by
			// the reciprocal; the final sum.
			*ops = StepOperations{9, 7, 1};
			return true;
		default:
			return false;
	}
}

// Vector operations a cycle takes, on one path.
struct PipeRates {
	double additions;
	double multiplies;
	double mixed;	// additions and multiplications interleaved one to one
	double divisions;
};

// The processor time of the calling thread, which leaves out the time other
// work takes the core.
inline double ThreadSeconds()
{
	timespec t;
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
	return t.tv_sec + t.tv_nsec * 1e-9;
}

// Measurements of speed are repeated this many times and the fastest kept:
// what shares the core can only slow them.
constexpr int kTries = 5;

// Cycles per second.
inline double MeasureClock()
{
	constexpr long kRounds = 20000000;
	double best = 0;
	for (int t = 0; t < kTries; t++) {
		long x = 0;
		double start = ThreadSeconds();
		for (long i = 0; i < kRounds; i++) {
			asm volatile(
				"add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\t"
				"add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0"
				: "+r"(x));
		}
		double hz = 8.0 * kRounds / (ThreadSeconds() - start);
		best = hz > best ? hz : best;
	}
	return best;
}

enum OperationKind { kAdd, kMultiply, kMixed, kDivide };

// Vector operations per second on fourteen independent chains of V, which
// covers the latencies of every operation measured.
template <class V, OperationKind kKind>
inline __attribute__((always_inline)) double OperationRate(long rounds, double* sink)
{
	constexpr int kChains = 14;
	V x[kChains];
	for (int i = 0; i < kChains; i++)
		x[i] = V{} + (1.0 + i);
	const V k = V{} + 1.0000001;
	double start = ThreadSeconds();
	for (long r = 0; r < rounds; r++) {
#pragma GCC unroll 14
		for (int i = 0; i < kChains; i++) {
			switch (kKind) {
				case kAdd: x[i] = x[i] + k; break;
				case kMultiply: x[i] = x[i] * k; break;
				case kMixed: x[i] = i % 2 == 0 ? x[i] + k : x[i] * k; break;
				case kDivide: x[i] = k / x[i]; break;
			}
		}
	}
	double seconds = ThreadSeconds() - start;
	for (int i = 0; i < kChains; i++)
		*sink += x[i][0];
	return kChains * (double)rounds / seconds;
}

template <class V>
inline __attribute__((always_inline)) double OperationRate(OperationKind kind, long rounds,
	double* sink)
{
	switch (kind) {
		case kAdd: return OperationRate<V, kAdd>(rounds, sink);
		case kMultiply: return OperationRate<V, kMultiply>(rounds, sink);
		case kMixed: return OperationRate<V, kMixed>(rounds, sink);
		default: return OperationRate<V, kDivide>(rounds, sink);
	}
}

typedef double V2 __attribute__((vector_size(16)));
typedef double V4 __attribute__((vector_size(32)));
typedef double V8 __attribute__((vector_size(64)));

__attribute__((noinline)) inline double PortableRate(OperationKind kind, long rounds, double* sink)
{
	return OperationRate<V2>(kind, rounds, sink);
}

__attribute__((target("avx2"), noinline)) inline double AVX2Rate(OperationKind kind, long rounds,
	double* sink)
{
	return OperationRate<V4>(kind, rounds, sink);
}

__attribute__((target("avx512f"), noinline)) inline double AVX512Rate(OperationKind kind,
	long rounds, double* sink)
{
	return OperationRate<V8>(kind, rounds, sink);
}

inline int LanesOf(KernelPath path)
{
	switch (path) {
		case kKernelAVX512: return 8;
		case kKernelAVX2: return 4;
		case kKernelPortable: return 2;
		default: return 1;
	}
}

// Measured on `path`, which the processor must support; `hz` is the clock.
inline PipeRates MeasurePipeRates(KernelPath path, double hz)
{
	double (*rate)(OperationKind, long, double*) = path == kKernelAVX512 ? AVX512Rate
		: path == kKernelAVX2 ? AVX2Rate : PortableRate;
	double sink = 0;
	PipeRates p = {0, 0, 0, 0};
	for (int t = 0; t < kTries; t++) {
		p.additions = std::max(p.additions, rate(kAdd, 2000000, &sink) / hz);
		p.multiplies = std::max(p.multiplies, rate(kMultiply, 2000000, &sink) / hz);
		p.mixed = std::max(p.mixed, rate(kMixed, 2000000, &sink) / hz);
		p.divisions = std::max(p.divisions, rate(kDivide, 200000, &sink) / hz);
	}
	asm volatile("" : : "r"(sink));
	return p;
}

// The rates the limit takes: two vector add and two vector multiply pipes,
// which the AVX2 and AVX-512 cores this runs on have, and the divide rate as
// measured. The measured add and multiply rates only confirm the model: they
// fall when a thread on a sibling of the core shares its pipes.
inline PipeRates LimitRates(const PipeRates& measured)
{
	return PipeRates{2.0, 2.0, 4.0, measured.divisions};
}

// Iterations per second at the limit: the lanes of a vector divided by the
// cycles of the busiest kind of pipe.
inline double ArithmeticLimit(const StepOperations& ops, const PipeRates& rates, int lanes,
	double hz)
{
	double cycles = ops.additions / rates.additions;
	if (ops.multiplies / rates.multiplies > cycles)
		cycles = ops.multiplies / rates.multiplies;
	if ((ops.additions + ops.multiplies) / rates.mixed > cycles)
		cycles = (ops.additions + ops.multiplies) / rates.mixed;
	if (ops.divisions / rates.divisions > cycles)
		cycles = ops.divisions / rates.divisions;
	return lanes * hz / cycles;
}

} // namespace bench

#endif
