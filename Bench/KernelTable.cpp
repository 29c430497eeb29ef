// The kernel's table: every scene on one thread along every fast path the
// processor has, the out-of-line reference and the plain inlined scalar
// loop, with the machine's arithmetic limit, as a Markdown table.
//
//   KernelTable [--rounds N] [--time SECONDS] [--scenes abcdef]
//
// Run it on one pinned core (taskset -c N). Each round renders the rows of
// one worker (round r those of worker r mod kRenderWorkers) with every
// variant in turn, the order rotating from round to round, each repeated for
// at least --time seconds of the thread's processor time; the table gives
// the median of the rounds' rates and their spread. Every variant's pixels
// are compared with the reference's in every round.

#include "BenchScenes.h"
#include "MachineLimit.h"
#include "PlainKernel.h"

#include "FractalKernel.h"

#include <Bitmap.h>
#include <HeadlessDisplay.h>
#include <ViewParameters.h>
#include <WexlaApplication.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
	int rounds = 8;
	double seconds = 0.2;
	std::string scenes = "abcdef";
};

bool ParseOptions(int argc, char** argv, Options* o)
{
	for (int i = 1; i < argc; i++) {
		const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
		if (strcmp(argv[i], "--rounds") == 0 && value != nullptr)
			o->rounds = atoi(value);
		else if (strcmp(argv[i], "--time") == 0 && value != nullptr)
			o->seconds = atof(value);
		else if (strcmp(argv[i], "--scenes") == 0 && value != nullptr)
			o->scenes = value;
		else
			return false;
		i++;
	}
	return o->rounds > 0 && o->seconds >= 0;
}

// One way of rendering a job's rows.
struct Variant {
	std::string name;
	KernelPath path;	// kKernelReference for both the reference and the plain loop
	bool plain;
};

const rgb_color* Colours()
{
	return ((WexlaApplication*)be_app)->GGColours;
}

RowTotals RenderOnce(const Variant& v, const FractalData* data)
{
	if (v.plain) {
		int64 counts = plain::RenderRows(data, Colours());
		return RowTotals{counts, counts};
	}
	return RenderFractalRowsTotals(data, Colours(), v.path);
}

struct Sample {
	double rate;		// counted iterations per second
	double computed;	// computed per counted iteration
};

// Renders the rows of `data` with `v` for at least `seconds`.
Sample Measure(const Variant& v, const FractalData* data, double seconds)
{
	RowTotals sum = {0, 0};
	double start = bench::ThreadSeconds();
	double elapsed;
	do {
		RowTotals t = RenderOnce(v, data);
		sum.counts += t.counts;
		sum.computed += t.computed;
		elapsed = bench::ThreadSeconds() - start;
	} while (elapsed < seconds);
	return Sample{sum.counts / elapsed, sum.counts > 0 ? (double)sum.computed / sum.counts : 1.0};
}

double Median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	size_t n = values.size();
	return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// How far the lowest and the highest of the rounds' rates lie below and
// above their median, in per cent.
std::string Spread(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	double median = Median(values);
	char text[32];
	snprintf(text, sizeof text, "-%.0f/+%.0f %%", 100 * (1 - values.front() / median),
		100 * (values.back() / median - 1));
	return text;
}

struct SceneResult {
	std::vector<std::vector<double>> rates;	// by variant, by round
	std::vector<std::vector<double>> computed;
	bool identical = true;
};

// The rows of one worker, for every variant in turn; false when a variant's
// pixels differ from the reference's.
bool RunRound(const bench::Scene& scene, const std::vector<Variant>& variants, int round,
	double seconds, SceneResult* result)
{
	double pixelWidth;
	Fractal* f = bench::MakeSceneFractal(scene, &pixelWidth);
	BRect bounds(0, 0, bench::kWidth - 1, bench::kHeight - 1);
	std::vector<BBitmap*> bitmaps;
	size_t n = variants.size();
	for (size_t k = 0; k < n; k++) {
		size_t i = (k + round) % n;
		BBitmap* bitmap = new BBitmap(bounds, B_RGB32);
		memset(bitmap->Bits(), 0, bitmap->BitsLength());
		bitmaps.push_back(bitmap);
		ViewParameters view;
		ViewParametersFromFractal(f, pixelWidth, &view);
		FractalData data;
		FillFractalData(&data, &view, bitmap);
		data.start = round % kRenderWorkers;
		Sample s = Measure(variants[i], &data, seconds);
		result->rates[i].push_back(s.rate);
		result->computed[i].push_back(s.computed);
	}
	bool same = true;
	for (size_t k = 1; k < n; k++)
		same = same && memcmp(bitmaps[0]->Bits(), bitmaps[k]->Bits(), bitmaps[0]->BitsLength()) == 0;
	for (BBitmap* b : bitmaps)
		delete b;
	delete f;
	return same;
}

std::string LoadAverage()
{
	char text[64] = "?";
	FILE* file = fopen("/proc/loadavg", "r");
	if (file != nullptr) {
		if (fgets(text, sizeof text, file) == nullptr)
			strcpy(text, "?");
		fclose(file);
	}
	text[strcspn(text, "\n")] = 0;
	return text;
}

// The clock, and the rates the limit takes on each variant (none for the
// scalar ones).
struct Machine {
	double hz;
	std::vector<bench::PipeRates> pipes;
};

Machine MeasureMachine(const std::vector<Variant>& variants)
{
	Machine m;
	m.hz = bench::MeasureClock();
	printf("clock %.2f GHz (dependent integer additions); load average %s\n", m.hz / 1e9,
		LoadAverage().c_str());
	for (const Variant& v : variants) {
		m.pipes.push_back(bench::PipeRates{});
		if (v.path == kKernelReference)
			continue;
		bench::PipeRates r = bench::MeasurePipeRates(v.path, m.hz);
		m.pipes.back() = bench::LimitRates(r);
		printf("%s: vector operations per cycle as measured: add %.2f, multiply %.2f, both %.2f, "
			   "divide %.3f; the limit takes two add and two multiply pipes and the divisions "
			   "measured\n", v.name.c_str(), r.additions, r.multiplies, r.mixed, r.divisions);
	}
	printf("\n");
	return m;
}

std::string Figure(double rate)
{
	char text[32];
	snprintf(text, sizeof text, rate >= 1e9 ? "%.2f" : "%.3f", rate / 1e9);
	return text;
}

void PrintRows(const bench::Scene& scene, const std::vector<Variant>& variants,
	const SceneResult& r, const Machine& machine)
{
	size_t n = variants.size();
	size_t reference = n - 2, plainLoop = n - 1;
	double plainRate = Median(r.rates[plainLoop]);
	double firstFast = Median(r.rates[0]);
	for (size_t i = 0; i < reference; i++) {
		double rate = Median(r.rates[i]);
		double computed = Median(r.computed[i]);
		bench::StepOperations ops;
		std::string share = "—";
		if (bench::OperationsOfMap(scene.form - kFirstFormCode, &ops)) {
			double limit = bench::ArithmeticLimit(ops, machine.pipes[i],
				bench::LanesOf(variants[i].path), machine.hz);
			char text[48];
			snprintf(text, sizeof text, "%.0f %% of %s (computed: %.0f %%)", 100 * rate / limit,
				Figure(limit).c_str(), 100 * rate * computed / limit);
			share = text;
		}
		char ratio[24], versusFirst[24] = "";
		snprintf(ratio, sizeof ratio, "%.1f×", rate / plainRate);
		if (i > 0)
			snprintf(versusFirst, sizeof versusFirst, " (%.2f× %s)", rate / firstFast,
				variants[0].name.c_str());
		printf("| %s | %s | %s%s | %s | %.0f %% | %s | %s | %s | %s |%s\n", scene.title,
			variants[i].name.c_str(), Figure(rate).c_str(), versusFirst,
			Spread(r.rates[i]).c_str(), 100 * computed,
			Figure(Median(r.rates[reference])).c_str(), Figure(plainRate).c_str(), ratio,
			share.c_str(), r.identical ? "" : " PIXELS DIFFER");
	}
}

} // namespace

int main(int argc, char** argv)
{
	Options options;
	if (!ParseOptions(argc, argv, &options)) {
		fprintf(stderr, "usage: %s [--rounds N] [--time SECONDS] [--scenes abcdef]\n", argv[0]);
		return 2;
	}
	headless::Use();
	WexlaApplication* app = new WexlaApplication();
	std::vector<Variant> variants;
	for (KernelPath path : {kKernelAVX512, kKernelAVX2})
		if (KernelPathSupported(path))
			variants.push_back(Variant{KernelPathName(path), path, false});
	if (variants.empty())
		variants.push_back(Variant{KernelPathName(kKernelPortable), kKernelPortable, false});
	variants.push_back(Variant{"reference", kKernelReference, false});
	variants.push_back(Variant{"plain", kKernelReference, true});

	Machine machine = MeasureMachine(variants);
	printf("| scene | path | ours, G it/s | spread | computed | reference (out of line) | plain "
		   "inlined scalar | ours ÷ plain | share of the arithmetic limit (G it/s) |\n");
	printf("|---|---|---|---|---|---|---|---|---|\n");
	bool allIdentical = true;
	for (const bench::Scene& scene : bench::kScenes) {
		if (options.scenes.find(scene.name[0]) == std::string::npos)
			continue;
		SceneResult result;
		result.rates.resize(variants.size());
		result.computed.resize(variants.size());
		for (int round = 0; round < options.rounds; round++)
			result.identical = RunRound(scene, variants, round, options.seconds, &result)
				&& result.identical;
		PrintRows(scene, variants, result, machine);
		fflush(stdout);
		allIdentical = allIdentical && result.identical;
	}
	printf("\nmedians of %d interleaved rounds; \"computed\": iterations computed per "
		   "iteration counted\n", options.rounds);
	delete app;
	return allIdentical ? 0 : 1;
}
