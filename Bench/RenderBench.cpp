// Speed of the iteration kernel at 1920 x 1080 pixels: the fastest path the
// processor has against the reference, each on one thread doing every row
// and on the render workers, and the real render driver.
//
// Every benchmark reports "iterations", the sum of the pixels' counts per
// second (what the reference performs; the fast paths may perform fewer by
// their exact shortcuts), and the ones on the workers also per worker.

#include "BenchMain.h"
#include "BenchScenes.h"

#include <Bitmap.h>
#include <Fractal.h>
#include <FractalRender.h>
#include <HeadlessDisplay.h>
#include <OS.h>
#include <ViewParameters.h>
#include <WexlaApplication.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>

namespace {

using bench::kHeight;
using bench::kScenes;
using bench::kWidth;
using bench::Scene;

struct Setup {
	Fractal* fractal;
	double pixelWidth;
};

Setup MakeSetup(const Scene& scene)
{
	Setup setup;
	setup.fractal = bench::MakeSceneFractal(scene, &setup.pixelWidth);
	return setup;
}

const rgb_color* Colours()
{
	return ((WexlaApplication*)be_app)->GGColours;
}

void BM_OneThread(benchmark::State& state, const Scene* scene, KernelPath path)
{
	Setup setup = MakeSetup(*scene);
	BBitmap bitmap(BRect(0, 0, kWidth - 1, kHeight - 1), B_RGB32);
	ViewParameters view;
	ViewParametersFromFractal(setup.fractal, setup.pixelWidth, &view);
	FractalData data;
	FillFractalData(&data, &view, &bitmap);
	int64 iterations = 0;
	for (auto _ : state) {
		for (long k = 0; k < kRenderWorkers; k++) {
			data.start = k;
			iterations += RenderFractalRows(&data, Colours(), path);
		}
	}
	state.counters["iterations"] = benchmark::Counter((double)iterations,
		benchmark::Counter::kIsRate);
	delete setup.fractal;
}

struct WorkerJob {
	FractalData data;
	KernelPath path;
	std::atomic<int64>* iterations;
};

int32 Worker(void* cookie)
{
	WorkerJob* job = (WorkerJob*)cookie;
	*job->iterations += RenderFractalRows(&job->data, Colours(), job->path);
	return 0;
}

// The driver's workers, with the path chosen.
void BM_Workers(benchmark::State& state, const Scene* scene, KernelPath path)
{
	Setup setup = MakeSetup(*scene);
	BBitmap bitmap(BRect(0, 0, kWidth - 1, kHeight - 1), B_RGB32);
	std::atomic<int64> iterations(0);
	ViewParameters view;
	ViewParametersFromFractal(setup.fractal, setup.pixelWidth, &view);
	WorkerJob jobs[kRenderWorkers];
	for (long k = 0; k < kRenderWorkers; k++) {
		FillFractalData(&jobs[k].data, &view, &bitmap);
		jobs[k].data.start = k;
		jobs[k].path = path;
		jobs[k].iterations = &iterations;
	}
	for (auto _ : state) {
		thread_id workers[kRenderWorkers];
		for (int k = 0; k < kRenderWorkers; k++) {
			char name[16];
			snprintf(name, sizeof name, "fractal%d", k);
			workers[k] = spawn_thread(Worker, name, 110, &jobs[k]);
			resume_thread(workers[k]);
		}
		for (int k = 0; k < kRenderWorkers; k++) {
			status_t status;
			wait_for_thread(workers[k], &status);
		}
	}
	state.counters["iterations"] = benchmark::Counter((double)iterations.load(),
		benchmark::Counter::kIsRate);
	state.counters["per_worker"] = benchmark::Counter((double)iterations.load() / kRenderWorkers,
		benchmark::Counter::kIsRate);
	delete setup.fractal;
}

// The real driver, bitmap allocation included.
void BM_Driver(benchmark::State& state, const Scene* scene)
{
	Setup setup = MakeSetup(*scene);
	for (auto _ : state) {
		BBitmap* bitmap = RenderFractalBitmap(setup.fractal, setup.pixelWidth,
			BRect(0, 0, kWidth - 1, kHeight - 1), Colours());
		benchmark::DoNotOptimize(bitmap);
		delete bitmap;
	}
	delete setup.fractal;
}

void RegisterAll()
{
	KernelPath fast = BestKernelPath();
	for (const Scene& scene : kScenes) {
		std::string name = scene.name;
		benchmark::RegisterBenchmark(("one_thread/" + name + "/" + KernelPathName(fast)).c_str(),
			BM_OneThread, &scene, fast)->Unit(benchmark::kMillisecond)->UseRealTime();
		benchmark::RegisterBenchmark(("one_thread/" + name + "/reference").c_str(),
			BM_OneThread, &scene, kKernelReference)->Unit(benchmark::kMillisecond)->UseRealTime();
		benchmark::RegisterBenchmark(("workers/" + name + "/" + KernelPathName(fast)).c_str(),
			BM_Workers, &scene, fast)->Unit(benchmark::kMillisecond)->UseRealTime();
		benchmark::RegisterBenchmark(("workers/" + name + "/reference").c_str(),
			BM_Workers, &scene, kKernelReference)->Unit(benchmark::kMillisecond)->UseRealTime();
		benchmark::RegisterBenchmark(("driver/" + name).c_str(), BM_Driver, &scene)
			->Unit(benchmark::kMillisecond)->UseRealTime();
	}
}

} // namespace

int main(int argc, char** argv)
{
	return RunBenchmarks(argc, argv, RegisterAll);
}
