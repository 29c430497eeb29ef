#ifndef BENCH_MAIN_H
#define BENCH_MAIN_H

// What every benchmark program's main does: the application on the
// in-memory display, so that renders have their colour table, then the
// benchmarks that registerAll registers.

#include <HeadlessDisplay.h>
#include <WexlaApplication.h>

#include <benchmark/benchmark.h>

inline int RunBenchmarks(int argc, char** argv, void (*registerAll)())
{
	headless::Use();
	WexlaApplication* app = new WexlaApplication();
	registerAll();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	delete app;
	return 0;
}

#endif
