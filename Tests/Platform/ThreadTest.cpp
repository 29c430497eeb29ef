/*
 * Checks the thread calls: a thread is spawned suspended, starts on resume_thread(), and gives its
 * result to a single wait_for_thread(). RecordJob() runs in the spawned threads and notes in a Job
 * what it saw, which the test compares after waiting. The remaining tests cover refused ids,
 * lookup by name, snooze() and debugger().
 */
#include <Debug.h>
#include <OS.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstring>
#include <string>

namespace {

// Only runs is atomic, because it is also read while the thread might be running. The other fields
// are read after wait_for_thread() has returned.
struct Job {
	std::atomic<int> runs{0};
	thread_id seenId = 0;
	char seenName[32] = {};
};

int32 RecordJob(void* data)
{
	Job* job = static_cast<Job*>(data);
	job->runs++;
	job->seenId = find_thread(nullptr);
	pthread_getname_np(pthread_self(), job->seenName, sizeof(job->seenName));
	return 42;
}

}

TEST(Thread, RunsOnceResumedAndReportsItsResult)
{
	Job job;
	thread_id thread = spawn_thread(RecordJob, "fractal3", B_URGENT_PRIORITY, &job);
	ASSERT_GT(thread, 0);
	// Gives a thread that wrongly started by itself 10 ms to show up in runs.
	snooze(10000);
	EXPECT_EQ(job.runs, 0) << "a spawned thread waits for resume_thread";
	ASSERT_EQ(resume_thread(thread), B_OK);
	status_t result = 0;
	ASSERT_EQ(wait_for_thread(thread, &result), B_OK);
	EXPECT_EQ(result, 42);
	EXPECT_EQ(job.runs, 1);
	EXPECT_EQ(job.seenId, thread);
	EXPECT_STREQ(job.seenName, "fractal3");
	EXPECT_EQ(wait_for_thread(thread, &result), B_BAD_THREAD_ID) << "a thread is waited for once";
}

TEST(Thread, LongNamesAreCutToFifteenCharacters)
{
	Job job;
	// Linux limits a thread name to 16 bytes including the terminating zero, which leaves 15
	// characters.
	thread_id thread = spawn_thread(RecordJob, "a-rather-long-thread-name", B_NORMAL_PRIORITY, &job);
	resume_thread(thread);
	status_t result;
	wait_for_thread(thread, &result);
	EXPECT_STREQ(job.seenName, "a-rather-long-t");
}

TEST(Thread, WaitingForANeverResumedThreadDiscardsIt)
{
	Job job;
	thread_id thread = spawn_thread(RecordJob, "idle", B_NORMAL_PRIORITY, &job);
	// The 7 must survive, since a thread that never ran has no result to report.
	status_t result = 7;
	bigtime_t start = system_time();
	EXPECT_EQ(wait_for_thread(thread, &result), B_BAD_THREAD_ID);
	// The wait has to return within a second rather than block for a thread that nobody will
	// resume.
	EXPECT_LT(system_time() - start, 1000000);
	EXPECT_EQ(result, 7);
	// The failed wait has also given up the id, so the thread can no longer be started.
	EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_ID);
	snooze(10000);
	EXPECT_EQ(job.runs, 0);
}

TEST(Thread, UnknownIdsAreRefusedAtOnce)
{
	status_t result;
	// Two ids outside the positive range, and a positive one that belongs to no thread here.
	for (thread_id id : {-1, 0, 1 << 30}) {
		EXPECT_EQ(wait_for_thread(id, &result), B_BAD_THREAD_ID) << id;
		EXPECT_EQ(resume_thread(id), B_BAD_THREAD_ID) << id;
	}
	EXPECT_LT(spawn_thread(nullptr, "none", B_NORMAL_PRIORITY, nullptr), 0);
}

TEST(Thread, IdsArePositiveDistinctAndRising)
{
	thread_id self = find_thread(nullptr);
	EXPECT_GT(self, 0);
	EXPECT_EQ(find_thread(nullptr), self);
	// Each thread writes to its own Job, so seenId can be matched to the id that spawn_thread()
	// returned.
	Job jobs[8];
	thread_id ids[8];
	for (int k = 0; k < 8; k++) {
		ids[k] = spawn_thread(RecordJob, ("fractal" + std::to_string(k)).c_str(), 110, &jobs[k]);
		ASSERT_GT(ids[k], 0);
		EXPECT_NE(ids[k], self);
		if (k > 0) {
			EXPECT_GT(ids[k], ids[k - 1]);
		}
		resume_thread(ids[k]);
	}
	for (int k = 0; k < 8; k++) {
		status_t result;
		EXPECT_EQ(wait_for_thread(ids[k], &result), B_OK);
		EXPECT_EQ(jobs[k].seenId, ids[k]);
	}
}

TEST(Thread, FindsASuspendedThreadByName)
{
	Job job;
	thread_id thread = spawn_thread(RecordJob, "findme", B_NORMAL_PRIORITY, &job);
	EXPECT_EQ(find_thread("findme"), thread);
	EXPECT_LT(find_thread("nobody-has-this-name"), 0);
	status_t result;
	// The thread was never resumed, so this discards it and its name, and the next lookup fails.
	wait_for_thread(thread, &result);
	EXPECT_LT(find_thread("findme"), 0);
}

TEST(Thread, ResumingTwiceFails)
{
	Job job;
	thread_id thread = spawn_thread(RecordJob, "twice", B_NORMAL_PRIORITY, &job);
	ASSERT_EQ(resume_thread(thread), B_OK);
	// By now the thread may be running or already finished, so the test asks only for a failure
	// and not for a particular code.
	EXPECT_NE(resume_thread(thread), B_OK);
	status_t result;
	wait_for_thread(thread, &result);
	EXPECT_EQ(job.runs, 1);
}

TEST(Thread, SnoozeWaitsAtLeastTheTimeAsked)
{
	bigtime_t start = system_time();
	EXPECT_EQ(snooze(20000), B_OK);
	EXPECT_GE(system_time() - start, 20000);
	EXPECT_EQ(snooze(0), B_OK);
}

TEST(ThreadDeathTest, DebuggerPrintsAndAborts)
{
	// In this style the child process runs the test binary again from the start, which avoids
	// forking while other threads may hold locks.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(debugger(" asdf "), " asdf ");
}
