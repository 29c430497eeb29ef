// The cost of the platform's thread and message services as the renderer
// and the windows use them: eight workers started and waited for per image,
// and messages posted to a looper.

#include <Looper.h>
#include <OS.h>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

int32 Nothing(void*)
{
	return 0;
}

void BM_SpawnResumeWaitEight(benchmark::State& state)
{
	for (auto _ : state) {
		thread_id workers[8];
		for (thread_id& worker : workers) {
			worker = spawn_thread(Nothing, "fractal", B_URGENT_PRIORITY, nullptr);
			resume_thread(worker);
		}
		for (thread_id worker : workers) {
			status_t result;
			wait_for_thread(worker, &result);
		}
	}
}
BENCHMARK(BM_SpawnResumeWaitEight)->Unit(benchmark::kMicrosecond);

class CountingLooper : public BLooper {
public:
	void MessageReceived(BMessage*) override { handled++; }
	std::atomic<int64> handled{0};
};

void BM_PostAndHandle(benchmark::State& state)
{
	CountingLooper* looper = new CountingLooper;
	looper->Run();
	BMessage message('BNCH');
	message.AddInt32("n", 1);
	int64 posted = 0;
	for (auto _ : state) {
		looper->PostMessage(&message);
		posted++;
	}
	while (looper->handled < posted)
		snooze(100);
	state.SetItemsProcessed(posted);
	looper->Lock();
	looper->Quit();
}
BENCHMARK(BM_PostAndHandle);

}

BENCHMARK_MAIN();
