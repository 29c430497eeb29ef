// Speed of the deep path at 1920 x 1080 pixels of width 1e-100 with 10,000
// iterations, around a minibrot of period 133 near i: the reference orbit
// alone, the pixels alone on one thread and on the eight workers, and the
// whole driver (bitmap, orbit and workers).
//
// Every pixel benchmark reports "iterations", the sum of the pixels' counts
// per second.

#include "BenchMain.h"

#include <Bitmap.h>
#include <DeepRender.h>
#include <FractalForms.h>
#include <HeadlessDisplay.h>
#include <WexlaApplication.h>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kPixelWidth = 1e-100;
constexpr long kIterations = 10000;

// The minibrot's nucleus; the image is centred on it.
const char kCentreReal[] =
	"0.000000000000000000000000000000000000000000000000311677098727328863"
	"0510449854381837632106431695233754604536022748";
const char kCentreImag[] =
	"0.999999999999999999999999999999999999999999999999502331476636635854"
	"1764066306185929357822209948385533671653609513";

void MakeView(ViewParameters* view)
{
	view->PixelWidth = kPixelWidth;
	view->radius = 5.0;
	view->radiusSquared = 25.0;
	view->ConstantC = Complex{0.0, 0.0};
	view->ConstantD = Complex{0.0, 0.0};
	view->MaxIterations = kIterations;
	view->FractalID = kMandelbrotSet;
	PreciseComplex* corner = &view->PreciseTopLeft;
	PreciseComplexSetPrecision(DeepPrecision(view, kWidth, kHeight), corner);
	mpfr_t half;
	mpfr_init2(half, 64);
	mpfr_set_str(corner->real, kCentreReal, 10, MPFR_RNDN);
	mpfr_set_str(corner->imag, kCentreImag, 10, MPFR_RNDN);
	mpfr_set_d(half, kPixelWidth * kWidth / 2, MPFR_RNDN);
	mpfr_sub(corner->real, corner->real, half, MPFR_RNDN);
	mpfr_set_d(half, kPixelWidth * kHeight / 2, MPFR_RNDN);
	mpfr_add(corner->imag, corner->imag, half, MPFR_RNDN);
	mpfr_clear(half);
	PreciseComplexToComplex(corner, &view->TopLeft);
}

const rgb_color* Colours()
{
	return ((WexlaApplication*)be_app)->GGColours;
}

void BM_ReferenceOrbit(benchmark::State& state)
{
	ViewParameters view;
	MakeView(&view);
	for (auto _ : state) {
		DeepOrbits orbits;
		MakeDeepOrbits(&view, kWidth, kHeight, &orbits);
		FreeDeepOrbits(&orbits);
	}
}

struct WorkerJob {
	DeepData data;
	KernelPath path;
	std::atomic<int64>* iterations;
};

int32 Worker(void* cookie)
{
	WorkerJob* job = (WorkerJob*)cookie;
	*job->iterations += RenderDeepRows(&job->data, job->path);
	return 0;
}

// The pixels on one thread or on the render workers, each with its share of
// the rows, the orbit made beforehand.
void BM_Pixels(benchmark::State& state, int workers, KernelPath path)
{
	ViewParameters view;
	MakeView(&view);
	DeepOrbits orbits;
	MakeDeepOrbits(&view, kWidth, kHeight, &orbits);
	BBitmap bitmap(BRect(0, 0, kWidth - 1, kHeight - 1), B_RGB32);
	std::atomic<int64> iterations(0);
	WorkerJob jobs[kRenderWorkers];
	for (long k = 0; k < kRenderWorkers; k++) {
		FillDeepData(&jobs[k].data, &view, &orbits, Colours(), &bitmap);
		jobs[k].data.start = k;
		jobs[k].path = path;
		jobs[k].iterations = &iterations;
	}
	void* cookies[kRenderWorkers];
	for (long k = 0; k < kRenderWorkers; k++)
		cookies[k] = &jobs[k];
	for (auto _ : state) {
		if (workers == 1) {
			for (long k = 0; k < kRenderWorkers; k++)
				Worker(&jobs[k]);
		} else {
			RunRenderWorkers(Worker, cookies);
		}
	}
	state.counters["iterations"] = benchmark::Counter((double)iterations.load(),
		benchmark::Counter::kIsRate);
	FreeDeepOrbits(&orbits);
}

void BM_Driver(benchmark::State& state)
{
	ViewParameters view;
	MakeView(&view);
	for (auto _ : state) {
		BBitmap bitmap(BRect(0, 0, kWidth - 1, kHeight - 1), B_RGB32, false, true);
		benchmark::DoNotOptimize(RenderDeepView(&view, Colours(), &bitmap));
	}
}

void RegisterAll()
{
	KernelPath fast = BestKernelPath();
	std::string fastName = KernelPathName(fast);
	benchmark::RegisterBenchmark("deep/reference_orbit", BM_ReferenceOrbit)
		->Unit(benchmark::kMillisecond)->UseRealTime();
	benchmark::RegisterBenchmark(("deep/pixels_one_thread/" + fastName).c_str(), BM_Pixels, 1,
		fast)->Unit(benchmark::kMillisecond)->UseRealTime();
	benchmark::RegisterBenchmark("deep/pixels_one_thread/portable", BM_Pixels, 1,
		kKernelPortable)->Unit(benchmark::kMillisecond)->UseRealTime();
	benchmark::RegisterBenchmark(("deep/pixels_eight_workers/" + fastName).c_str(), BM_Pixels, kRenderWorkers,
		fast)->Unit(benchmark::kMillisecond)->UseRealTime();
	benchmark::RegisterBenchmark("deep/driver", BM_Driver)
		->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
	return RunBenchmarks(argc, argv, RegisterAll);
}
