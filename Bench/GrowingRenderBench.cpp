// The window's render as the user meets it, timed: for form 3013 at its
// defaults, the kernel table's deep view (b) and a deep-path view at a pixel
// width of 1e-100, at 1920 x 1080, the time to the first coarse picture, the
// time from a stop (Escape) to an idle window, the whole growing render
// against the whole render at once, and the speed-up of the whole render
// over 1, 2, 4, 8 and all workers. --quick measures a small view on one and
// all workers only, for the test suite; --views TEXT keeps the views whose
// names hold TEXT, --workers N,N,... (0: all) sets the counts to compare,
// each speed-up taken against the first count. Each whole render is timed
// at least three times and for a second, and the quickest run is told.

#include "BenchScenes.h"

#include <Bitmap.h>
#include <Fractal.h>
#include <FractalRenderJob.h>
#include <HeadlessDisplay.h>
#include <WexlaApplication.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdio.h>
#include <sys/resource.h>
#include <vector>

namespace {

struct View {
	const char* name;
	std::unique_ptr<Fractal> fractal;
	double pixelWidth;
};

// A stop comes this long after the start, well inside every render here.
constexpr bigtime_t kStopAfter = 300000;

double Seconds(bigtime_t microseconds)
{
	return (double)microseconds / 1e6;
}

// The processor time this process has used, which on a machine busy with
// other work tells what the workers did better than the wall clock.
bigtime_t ProcessorTime()
{
	rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	return (bigtime_t)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000
		+ usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

const rgb_color* Colours()
{
	return ((WexlaApplication*)be_app)->GGColours;
}

FractalRenderJob* Started(const View& view, BRect bounds, bool growing)
{
	FractalRenderJob* job = new FractalRenderJob(view.fractal.get(), view.pixelWidth, bounds,
		Colours(), growing, nullptr);
	job->Start();
	return job;
}

bigtime_t WholeRender(const View& view, BRect bounds)
{
	bigtime_t start = system_time();
	std::unique_ptr<FractalRenderJob> job(Started(view, bounds, false));
	job->Wait();
	return system_time() - start;
}

void MeasureGrowing(const View& view, BRect bounds)
{
	bigtime_t start = system_time();
	std::unique_ptr<FractalRenderJob> job(Started(view, bounds, true));
	while (!job->CoarseDone() && !job->Ended())
		snooze(500);
	bigtime_t coarse = system_time() - start;
	job->Wait();
	bigtime_t grown = system_time() - start;

	job.reset(Started(view, bounds, true));
	snooze(kStopAfter);
	bool running = !job->Ended();
	bigtime_t stopping = system_time();
	job.reset();
	bigtime_t stopped = system_time() - stopping;

	bigtime_t whole = WholeRender(view, bounds);
	printf("%-28s coarse %7.3f s  grown %7.3f s  whole %7.3f s  stop to idle %6.1f ms%s\n",
		view.name, Seconds(coarse), Seconds(grown), Seconds(whole), stopped / 1000.0,
		running ? "" : " (had ended)");
}

void MeasureSpeedUp(const View& view, BRect bounds, const std::vector<int32>& workers)
{
	bigtime_t one = 0;
	for (int32 count : workers) {
		SetRenderWorkers(count);
		int32 used = RenderWorkers();
		// A short render is timed again until a second has passed, and the
		// quickest counts: the other work of a busy machine only slows one.
		bigtime_t time = INT64_MAX, processor = 0, spent = 0;
		for (int run = 0; run < 3 || spent < 1000000; run++) {
			bigtime_t before = ProcessorTime();
			bigtime_t taken = WholeRender(view, bounds);
			if (taken < time) {
				time = taken;
				processor = ProcessorTime() - before;
			}
			spent += taken;
		}
		if (one == 0)
			one = time;
		double speedUp = (double)one / (double)time;
		printf("%-28s %3d workers %8.3f s  speed-up %6.2f  (%.2f x the workers)  "
			"processor %7.3f s\n", view.name, (int)used, Seconds(time), speedUp,
			speedUp / used, Seconds(processor));
	}
	SetRenderWorkers(0);
}

std::vector<View> Views()
{
	std::vector<View> views;
	for (const bench::Scene& scene : bench::kScenes) {
		if (strcmp(scene.name, "f_julia_c_over_sin") != 0
			&& strcmp(scene.name, "b_mandelbrot_deep") != 0)
			continue;
		View view{scene.title, nullptr, 0};
		view.fractal.reset(bench::MakeSceneFractal(scene, &view.pixelWidth));
		views.push_back(std::move(view));
	}
	static char title[] = "deep";
	View deep{"deep path, 1e-100, 10000 it", std::make_unique<Fractal>(3001, title), 1e-100};
	Fractal* f = deep.fractal.get();
	f->HoldPrecision(deep.pixelWidth);
	mpfr_set_str(f->PreciseTopLeft.real,
		"-0.74364478599999999999999999999999999999999999999999999999999999999999999999"
		"9999999999999999999999999999", 10, MPFR_RNDN);
	mpfr_set_str(f->PreciseTopLeft.imag, "0.13182525360000000000000000000000000000000000000"
		"000000000000000000000000000000000000000000000000000000000000000001", 10, MPFR_RNDN);
	PreciseComplexToComplex(&f->PreciseTopLeft, &f->TopLeft);
	f->MaxIterations = 10000;
	views.push_back(std::move(deep));
	return views;
}

} // namespace

int main(int argc, char** argv)
{
	bool quick = false;
	const char* only = "";
	const char* counts = nullptr;
	for (int k = 1; k < argc; k++) {
		if (strcmp(argv[k], "--quick") == 0)
			quick = true;
		else if (strcmp(argv[k], "--views") == 0 && k + 1 < argc)
			only = argv[++k];
		else if (strcmp(argv[k], "--workers") == 0 && k + 1 < argc)
			counts = argv[++k];
	}
	headless::Use();
	WexlaApplication* app = new WexlaApplication();
	BRect bounds = quick ? BRect(0, 0, 319, 179) : BRect(0, 0, bench::kWidth - 1,
		bench::kHeight - 1);
	std::vector<int32> workers = quick ? std::vector<int32>{1, 0}
		: std::vector<int32>{1, 2, 4, 8, 0};
	if (counts != nullptr) {
		workers.clear();
		for (const char* c = counts; *c != '\0'; c += strcspn(c, ",") + (c[strcspn(c, ",")] != 0))
			workers.push_back((int32)atoi(c));
	}
	printf("%d processors; views of %.0f x %.0f pixels\n", (int)RenderWorkers(),
		bounds.Width() + 1, bounds.Height() + 1);
	std::vector<View> views;
	for (View& view : Views()) {
		if (strstr(view.name, only) != nullptr)
			views.push_back(std::move(view));
	}
	for (const View& view : views)
		MeasureGrowing(view, bounds);
	for (const View& view : views)
		MeasureSpeedUp(view, bounds, workers);
	views.clear();
	delete app;
	return 0;
}
