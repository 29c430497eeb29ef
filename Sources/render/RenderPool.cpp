// The render workers shared by all jobs: the newest waiting job is started
// first (it answers the user's last command), the started jobs take turns
// unit by unit, and no more of them are started at once than there are
// workers, so that a text of thousands of fractals does not hold thousands
// of bitmaps at a time.

#include "RenderPool.h"

#include <FractalExport.h>
#include <FractalRenderJob.h>
#include <OS.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <stdio.h>

namespace {

// How long a worker with nothing to do waits for another job before it
// ends, in microseconds.
constexpr long kIdleWorkerWait = 200000;

// The largest block the C library takes from its heap (32 MB on 64-bit
// systems), and how much freed memory a heap keeps.
constexpr int kLargestHeapBlock = 32 << 20;
constexpr int kHeapKept = 64 << 20;

} // namespace

RenderPool& RenderPool::Shared()
{
	// Never destroyed: a worker still ending at the process's exit may reach it.
	static RenderPool* pool = new RenderPool;
	return *pool;
}

// A render allocates its picture and counts, blocks of megabytes each, and
// the window then frees the last render's. The C library maps such blocks
// afresh and gives them back on free, so every render took every page of
// them again from the system, zeroed: about 3 ms for each 8 MB here, a
// sixth of a 1920x1080 render on one core. Blocks up to the library's
// largest heap block are taken from the heap instead, and up to kHeapKept
// bytes freed at a heap's top stay there for the next render.
RenderPool::RenderPool() : fTurn(0), fThreads(0), fWorkers(0)
{
	mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
	mallopt(M_TRIM_THRESHOLD, kHeapKept);
}

int32 RenderPool::Limit() const
{
	return fWorkers > 0 ? fWorkers : ExportCoreCount();
}

void RenderPool::SetWorkers(int32 workers)
{
	std::lock_guard<std::mutex> guard(fLock);
	fWorkers = std::max(workers, 0);
}

int32 RenderPool::Workers()
{
	std::lock_guard<std::mutex> guard(fLock);
	return Limit();
}

void RenderPool::Add(FractalRenderJob* job)
{
	std::lock_guard<std::mutex> guard(fLock);
	job->fQueued = true;
	fWaiting.push_back(job);
	for (; fThreads < Limit(); fThreads++) {
		char name[16];
		snprintf(name, sizeof name, "fractal%d", (int)fThreads);
		thread_id thread = spawn_thread(WorkerEntry, name, B_NORMAL_PRIORITY, this);
		if (thread < 0 || resume_thread(thread) != B_OK)
			break;
	}
	fChanged.notify_all();
	fAdded.notify_all();
}

void RenderPool::Remove(FractalRenderJob* job)
{
	std::unique_lock<std::mutex> lock(fLock);
	job->fCancelled = true;
	Drop(job);
	fChanged.wait(lock, [job] { return job->fBusy == 0; });
	job->fEnded = true;
}

void RenderPool::WaitForEnd(FractalRenderJob* job)
{
	std::unique_lock<std::mutex> lock(fLock);
	fChanged.wait(lock, [job] { return job->fEnded || !job->fQueued; });
}

void RenderPool::Drop(FractalRenderJob* job)
{
	fWaiting.erase(std::remove(fWaiting.begin(), fWaiting.end(), job), fWaiting.end());
	fRunning.erase(std::remove(fRunning.begin(), fRunning.end(), job), fRunning.end());
}

int32 RenderPool::WorkerEntry(void* pool)
{
	((RenderPool*)pool)->Work();
	return 0;
}

// A worker with nothing to take waits while a job is being prepared, whose
// units will come; otherwise it waits a little for a new job (a render
// follows another as the user zooms), and then ends.
void RenderPool::Work()
{
	std::unique_lock<std::mutex> lock(fLock);
	bool idle = false;
	for (;;) {
		// Fewer workers were asked for since this one started.
		if (fThreads > Limit()) {
			fThreads--;
			return;
		}
		FractalRenderJob* job;
		long unit;
		bool prepare;
		if (!Claim(&job, &unit, &prepare)) {
			if (AnyPreparing()) {
				fChanged.wait(lock);
				continue;
			}
			if (idle) {
				fThreads--;
				return;
			}
			idle = true;
			fAdded.wait_for(lock, std::chrono::microseconds(kIdleWorkerWait));
			continue;
		}
		idle = false;
		job->fBusy++;
		lock.unlock();
		bool prepared = prepare && job->Prepare();
		if (!prepare && job->RenderUnit(unit))
			job->UnitDone(unit);
		lock.lock();
		// A job that failed its preparation ends at once, unrendered.
		if (prepared)
			job->fPhase = FractalRenderJob::Phase::kReady;
		else if (!job->fCancelled
			&& (prepare || ++job->fUnitsDone == (long)job->fUnits.size()))
			Finish(job, !prepare);
		job->fBusy--;
		// What the waiters wait for: a preparation's end (the workers with
		// nothing to take), a job's end, and a cancelled job's last unit.
		// A unit done otherwise wakes nobody, as a render has thousands.
		if (prepare || job->fEnded || job->fCancelled)
			fChanged.notify_all();
	}
}

bool RenderPool::Claim(FractalRenderJob** job, long* unit, bool* prepare)
{
	size_t running = fRunning.size();
	long open = 0;
	for (size_t k = 0; k < running; k++) {
		FractalRenderJob* candidate = fRunning[(fTurn + k) % running];
		if (candidate->fPhase == FractalRenderJob::Phase::kPreparing
			|| candidate->fNextUnit < (long)candidate->fUnits.size())
			open++;
		if (candidate->fPhase != FractalRenderJob::Phase::kReady
			|| candidate->fNextUnit >= (long)candidate->fUnits.size())
			continue;
		*job = candidate;
		*unit = candidate->fNextUnit++;
		*prepare = false;
		fTurn = (fTurn + k + 1) % running;
		return true;
	}
	if (fWaiting.empty() || open >= Limit())
		return false;
	*job = fWaiting.back();
	fWaiting.pop_back();
	fRunning.push_back(*job);
	(*job)->fPhase = FractalRenderJob::Phase::kPreparing;
	*prepare = true;
	return true;
}

bool RenderPool::AnyPreparing() const
{
	for (FractalRenderJob* job : fRunning) {
		if (job->fPhase == FractalRenderJob::Phase::kPreparing)
			return true;
	}
	return false;
}

// The job's listener hears of the end under the lock: a notice only posts a
// message.
void RenderPool::Finish(FractalRenderJob* job, bool succeeded)
{
	Drop(job);
	job->End(succeeded);
}

void SetRenderWorkers(int32 workers)
{
	RenderPool::Shared().SetWorkers(workers);
}

int32 RenderWorkers()
{
	return RenderPool::Shared().Workers();
}
