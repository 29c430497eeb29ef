// Speed of the PNG export of the full Mandelbrot view at 1000 iterations, on
// 1, 2, 4, 8 and all the processors: the whole export into a file, and its
// render alone (the same rows on the same number of workers, nothing
// compressed or written).
//
// Every benchmark reports "pixels" per second; the exports also report the
// workers' seconds spent rendering and compressing per export, summed over
// the workers, and the file's size. The picture is 2048 pixels square unless
// --side=N asks for another size.

#include "BenchMain.h"

#include <Bitmap.h>
#include <Fractal.h>
#include <FractalExport.h>
#include <HeadlessDisplay.h>
#include <OS.h>
#include <WexlaApplication.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

long gSide = 2048;

char gTitle[] = "bench";
std::string gFolder;

const rgb_color* Colours()
{
	return ((WexlaApplication*)be_app)->GGColours;
}

// The Mandelbrot set's default region, (-2, 2) to (2, -2), on a square
// picture of gSide pixels.
ExportRecord MandelbrotRecord()
{
	Fractal f(3001, gTitle);
	f.MaxIterations = 1000;
	ExportRecord theRecord;
	ExportRecordSet(&theRecord, &f, 4.0 / (gSide - 1), gSide, gSide, gSide);
	theRecord.text = "$\n&Fractal\n&Mandelbrot";
	theRecord.title = "bench";
	return theRecord;
}

void BM_Export(benchmark::State& state, int32 threads)
{
	ExportRecord theRecord = MandelbrotRecord();
	std::string path = gFolder + "/bench.png";
	ExportTimes total = {0, 0, 0};
	for (auto _ : state) {
		ExportTimes times;
		if (ExportFractalImage(&theRecord, Colours(), threads, path.c_str(), nullptr, &times)
				!= B_OK) {
			state.SkipWithError("the export failed");
			break;
		}
		total.render += times.render;
		total.compress += times.compress;
	}
	struct stat info;
	double bytes = stat(path.c_str(), &info) == 0 ? (double)info.st_size : 0;
	unlink(path.c_str());
	double n = (double)state.iterations();
	state.counters["pixels"] = benchmark::Counter(n * gSide * gSide, benchmark::Counter::kIsRate);
	state.counters["render_s"] = total.render / 1e6 / n;
	state.counters["compress_s"] = total.compress / 1e6 / n;
	state.counters["file_MB"] = bytes / 1e6;
}

struct RenderJob {
	const ExportRecord* record;
	const std::vector<double>* imag;
	std::atomic<long>* nextRow;
};

int32 RenderRows(void* cookie)
{
	RenderJob* job = (RenderJob*)cookie;
	BBitmap row(BRect(0, 0, job->record->width - 1, 0), B_RGB32);
	for (long r = (*job->nextRow)++; r < job->record->height; r = (*job->nextRow)++)
		ExportRenderRow(job->record, (*job->imag)[r], Colours(), &row);
	return 0;
}

// The rows handed out one at a time, as the export hands out its bands.
void BM_RenderOnly(benchmark::State& state, int32 threads)
{
	ExportRecord theRecord = MandelbrotRecord();
	std::vector<double> imag = ExportRowImag(&theRecord);
	for (auto _ : state) {
		std::atomic<long> nextRow(0);
		RenderJob job{&theRecord, &imag, &nextRow};
		std::vector<thread_id> workers;
		for (int32 k = 0; k < threads; k++) {
			workers.push_back(spawn_thread(RenderRows, "render", B_LOW_PRIORITY, &job));
			resume_thread(workers.back());
		}
		for (thread_id worker : workers) {
			status_t status;
			wait_for_thread(worker, &status);
		}
	}
	state.counters["pixels"] = benchmark::Counter((double)state.iterations() * gSide * gSide,
		benchmark::Counter::kIsRate);
}

void RegisterAll()
{
	std::set<int32> counts = {1, 2, 4, 8, ExportCoreCount()};
	for (int32 threads : counts) {
		std::string suffix = "/threads:" + std::to_string(threads);
		benchmark::RegisterBenchmark(("export" + suffix).c_str(), BM_Export, threads)
			->Unit(benchmark::kMillisecond)->UseRealTime();
		benchmark::RegisterBenchmark(("render_only" + suffix).c_str(), BM_RenderOnly, threads)
			->Unit(benchmark::kMillisecond)->UseRealTime();
	}
}

// Takes --side=N out of the arguments.
void ReadSide(int* argc, char** argv)
{
	int kept = 1;
	for (int i = 1; i < *argc; i++) {
		if (strncmp(argv[i], "--side=", 7) == 0)
			gSide = std::max(2L, atol(argv[i] + 7));
		else
			argv[kept++] = argv[i];
	}
	*argc = kept;
}

} // namespace

int main(int argc, char** argv)
{
	ReadSide(&argc, argv);
	char pattern[] = "/tmp/wexla-bench-XXXXXX";
	if (mkdtemp(pattern) == nullptr) {
		perror("mkdtemp");
		return 1;
	}
	gFolder = pattern;
	int status = RunBenchmarks(argc, argv, RegisterAll);
	rmdir(gFolder.c_str());
	return status;
}
