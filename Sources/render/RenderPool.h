#ifndef RENDER_POOL_H
#define RENDER_POOL_H

// The workers that every render job of the process shares: one thread for
// each processor at most, started when there is work and ending a fifth of
// a second after there is none, so that no thread outlives the renders.

#include <SupportDefs.h>

#include <condition_variable>
#include <mutex>
#include <vector>

class FractalRenderJob;

class RenderPool {
public:
	static RenderPool& Shared();

	void Add(FractalRenderJob* job);
	// Takes the job out of the pool, stops its orbit if one is being
	// computed and returns once no worker is inside it.
	void Remove(FractalRenderJob* job);
	void WaitForEnd(FractalRenderJob* job);

	void SetWorkers(int32 workers);
	int32 Workers();

private:
	RenderPool();

	static int32 WorkerEntry(void* pool);
	void Work();
	// Under the lock: a unit to render (*prepare false) or a job to prepare.
	bool Claim(FractalRenderJob** job, long* unit, bool* prepare);
	bool AnyPreparing() const;
	void Finish(FractalRenderJob* job, bool succeeded);
	void Drop(FractalRenderJob* job);
	int32 Limit() const;

	std::mutex fLock;
	std::condition_variable fChanged;
	// Told when a job is added, for the workers waiting for one.
	std::condition_variable fAdded;
	// Jobs not yet started, the newest last, and the jobs whose units are
	// being handed out, served in turn.
	std::vector<FractalRenderJob*> fWaiting;
	std::vector<FractalRenderJob*> fRunning;
	size_t fTurn;
	int32 fThreads;
	int32 fWorkers;
};

#endif
