/*
 * Checks the message loop of BLooper: order of delivery, locking and the ways to quit. Most tests
 * hand a TestLooper an Events object on their own stack, which outlives the looper and so can
 * still be read after the looper has been deleted. Loopers are made with new because Quit deletes
 * them, and their pointers must not be used after that. Since messages are handled on the loop's
 * thread, tests poll with Eventually; fixed pauses serve to show that something does not happen.
 */
#include <Looper.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Waits, with a generous limit, until the condition holds.
template<typename Condition>
bool Eventually(Condition condition)
{
	// 5000 rounds of 1000 microseconds make a limit of at least five seconds. A condition that
	// holds earlier ends the wait at once.
	for (int i = 0; i < 5000; i++) {
		if (condition())
			return true;
		snooze(1000);
	}
	return condition();
}

// Shared between the loop's thread and the test's. The lock guards received, while the flags are
// atomic because they are read without it.
struct Events {
	std::mutex lock;
	std::vector<BMessage> received;
	std::atomic<bool> destroyed{false};
	std::atomic<thread_id> destroyedOn{0};
	std::atomic<bool> pastQuit{false};

	size_t Count()
	{
		std::lock_guard<std::mutex> guard(lock);
		return received.size();
	}
};

enum : uint32 {
	kRecord = 'RCRD',
	kQuitInside = 'QINS',
	kCheckState = 'CHCK'
};

class TestLooper : public BLooper {
public:
	TestLooper(Events* events, bool agreeToQuit = true)
		: BLooper("test looper"), fEvents(events), fAgree(agreeToQuit)
	{
	}
	~TestLooper() override
	{
		// The thread is stored before the flag, so whoever sees destroyed as true also finds the
		// right thread id.
		fEvents->destroyedOn = find_thread(nullptr);
		fEvents->destroyed = true;
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kQuitInside) {
			// The handler locks once more although the loop already holds the lock, so Quit has to
			// cope with nested locks. On the loop's own thread it must not come back, and pastQuit
			// would give that away.
			Lock();
			Quit();
			fEvents->pastQuit = true;
			return;
		}
		if (message->what == kCheckState) {
			// These answers hold only while the message is being handled, so they are taken here
			// and travel to the test inside the recorded copy.
			message->AddBool("locked", IsLocked());
			message->AddBool("lockedByLoop", LockingThread() == Thread());
			message->AddBool("onLoop", find_thread(nullptr) == Thread());
			message->AddBool("current", CurrentMessage() == message);
		}
		std::lock_guard<std::mutex> guard(fEvents->lock);
		fEvents->received.push_back(*message);
	}
	bool QuitRequested() override { return fAgree; }

private:
	Events* fEvents;
	bool fAgree;
};

class RecordingHandler : public BHandler {
public:
	explicit RecordingHandler(Events* events) : BHandler("recorder"), fEvents(events) {}
	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> guard(fEvents->lock);
		fEvents->received.push_back(*message);
		// Marks the copy, so that a test can tell it from one recorded by the looper itself.
		fEvents->received.back().AddBool("handler", true);
	}

private:
	Events* fEvents;
};

// Quits a looper that is still running from the test's thread.
void QuitFromOutside(BLooper* looper)
{
	// Quit is called with the looper locked. There is no Unlock after it, as the looper is gone by
	// then.
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

}

TEST(Looper, MessagesFromSeveralThreadsKeepEachThreadsOrder)
{
	Events events;
	TestLooper* looper = new TestLooper(&events);
	looper->Run();
	constexpr int kThreads = 4, kEach = 300;
	std::vector<std::thread> posters;
	for (int t = 0; t < kThreads; t++) {
		posters.emplace_back([looper, t] {
			for (int i = 0; i < kEach; i++) {
				BMessage message(kRecord);
				message.AddInt32("thread", t);
				message.AddInt32("seq", i);
				looper->PostMessage(&message);
			}
		});
	}
	for (std::thread& poster : posters)
		poster.join();
	// Once all 1200 messages are in, nothing more is added, so the loop below reads received
	// without the lock.
	ASSERT_TRUE(Eventually([&] { return events.Count() == kThreads * kEach; }));

	// A missing entry starts at 0, so each thread's numbers must run 0, 1, 2 and so on, however
	// the threads' messages are mixed.
	std::map<int32, int32> next;
	for (const BMessage& message : events.received) {
		int32 t, seq;
		ASSERT_EQ(message.FindInt32("thread", &t), B_OK);
		ASSERT_EQ(message.FindInt32("seq", &seq), B_OK);
		EXPECT_EQ(seq, next[t]) << "thread " << t;
		next[t] = seq + 1;
	}
	QuitFromOutside(looper);
	EXPECT_TRUE(events.destroyed);
}

TEST(Looper, PostingQueuesACopy)
{
	Events events;
	TestLooper* looper = new TestLooper(&events);
	{
		BMessage* message = new BMessage(kRecord);
		message->AddString("text", "original");
		ASSERT_EQ(looper->PostMessage(message), B_OK);
		// The looper is not running yet, so the first message is still in the queue while its
		// original is changed and deleted. A queue that kept the pointer would be caught here.
		message->RemoveName("text");
		message->AddString("text", "changed");
		delete message;
	}
	looper->PostMessage(kRecord);
	looper->Run();
	ASSERT_TRUE(Eventually([&] { return events.Count() == 2; }));
	const char* text;
	ASSERT_EQ(events.received[0].FindString("text", &text), B_OK);
	EXPECT_STREQ(text, "original");
	// Posting a bare code makes a message without any data.
	EXPECT_TRUE(events.received[1].IsEmpty());
	QuitFromOutside(looper);
}

TEST(Looper, HandlersRunOnTheLoopThreadWithTheLooperLocked)
{
	Events events;
	TestLooper* looper = new TestLooper(&events);
	thread_id thread = looper->Run();
	EXPECT_GT(thread, 0);
	EXPECT_EQ(looper->Thread(), thread);
	looper->PostMessage(kCheckState);
	ASSERT_TRUE(Eventually([&] { return events.Count() == 1; }));
	for (const char* name : {"locked", "lockedByLoop", "onLoop", "current"}) {
		bool value = false;
		EXPECT_EQ(events.received[0].FindBool(name, &value), B_OK) << name;
		EXPECT_TRUE(value) << name;
	}
	// The loop clears the current message before it lets go of the lock.
	ASSERT_TRUE(looper->Lock());
	// Taking the lock waits until the handler's turn is over, as the message can be recorded
	// before that.
	EXPECT_EQ(looper->CurrentMessage(), nullptr);
	looper->Unlock();
	QuitFromOutside(looper);
}

TEST(Looper, LocksNestAndHoldOffTheLoop)
{
	Events events;
	TestLooper* looper = new TestLooper(&events);
	looper->Run();
	ASSERT_TRUE(looper->Lock());
	ASSERT_TRUE(looper->Lock());
	EXPECT_TRUE(looper->IsLocked());
	EXPECT_EQ(looper->LockingThread(), find_thread(nullptr));
	looper->PostMessage(kRecord);
	// 30 milliseconds are ample for the loop to handle the message if the lock did not hold it
	// off.
	snooze(30000);
	EXPECT_EQ(events.Count(), 0u);
	looper->Unlock();
	snooze(30000);
	EXPECT_EQ(events.Count(), 0u) << "one Unlock leaves the outer Lock held";
	looper->Unlock();
	// The loop may already hold the lock for the waiting message. IsLocked must be false all the
	// same, because it asks about the calling thread.
	EXPECT_FALSE(looper->IsLocked());
	EXPECT_TRUE(Eventually([&] { return events.Count() == 1; }));

	std::atomic<bool> otherLocked{false};
	std::thread other([&] { otherLocked = looper->IsLocked(); });
	other.join();
	EXPECT_FALSE(otherLocked);
	QuitFromOutside(looper);
}

TEST(Looper, QuitInsideAHandlerEndsTheLooperAndDoesNotReturn)
{
	Events events;
	TestLooper* looper = new TestLooper(&events);
	thread_id thread = looper->Run();
	// Made while the looper still exists; afterwards the messenger is the way to ask about it,
	// since the pointer is no longer valid.
	BMessenger messenger(looper);
	// Both messages are queued while the lock is held, so the quitting
	// handler cannot delete the looper between the two posts.
	ASSERT_TRUE(looper->Lock());
	looper->PostMessage(kQuitInside);
	looper->PostMessage(kRecord);
	looper->Unlock();
	ASSERT_TRUE(Eventually([&] { return events.destroyed.load(); }));
	EXPECT_EQ(events.destroyedOn, thread);
	// The subclass's destructor has run; the looper's own ends it for
	// messengers right after.
	EXPECT_TRUE(Eventually([&] { return !messenger.IsValid(); }));
	// Leaves time for a wrong return from Quit or for the second message to show up before both
	// are ruled out.
	snooze(20000);
	EXPECT_FALSE(events.pastQuit);
	EXPECT_EQ(events.Count(), 0u) << "nothing is handled after Quit";
	EXPECT_FALSE(messenger.LockTarget());
}

TEST(Looper, QuitFromAnotherThreadWaitsForTheLoopToEnd)
{
	Events events;
	TestLooper* looper = new TestLooper(&events);
	thread_id thread = looper->Run();
	BMessenger messenger(looper);
	ASSERT_TRUE(looper->Lock());
	// A second level of locking: Quit has to release both, or the loop could never finish while
	// the caller waits for it.
	looper->Lock();
	looper->PostMessage(kRecord);
	looper->Quit();
	// Checked without Eventually, because Quit must not return before the looper is deleted.
	EXPECT_TRUE(events.destroyed);
	EXPECT_EQ(events.destroyedOn, thread) << "the looper is deleted on its own thread";
	EXPECT_EQ(messenger.SendMessage(kRecord), B_BAD_PORT_ID);
}

TEST(Looper, QuitOnALooperNeverRunDeletesItAtOnce)
{
	Events events;
	TestLooper* looper = new TestLooper(&events);
	looper->PostMessage(kRecord);
	looper->Quit();
	EXPECT_TRUE(events.destroyed);
	// Without a loop there is no other thread to do it, so the caller's thread runs the destructor
	// and the queued message is dropped.
	EXPECT_EQ(events.destroyedOn, find_thread(nullptr));
	EXPECT_EQ(events.Count(), 0u);
}

TEST(Looper, QuitRequestedDecidesOnBQuitRequested)
{
	Events refusing;
	TestLooper* stubborn = new TestLooper(&refusing, false);
	stubborn->Run();
	stubborn->PostMessage(B_QUIT_REQUESTED);
	// Queued behind the request, so once this one is recorded the refusal has already been dealt
	// with. A count of 1 also shows that the request itself was not recorded.
	stubborn->PostMessage(kRecord);
	ASSERT_TRUE(Eventually([&] { return refusing.Count() == 1; }));
	EXPECT_FALSE(refusing.destroyed);
	QuitFromOutside(stubborn);

	Events agreeing;
	TestLooper* willing = new TestLooper(&agreeing, true);
	willing->Run();
	willing->PostMessage(B_QUIT_REQUESTED);
	EXPECT_TRUE(Eventually([&] { return agreeing.destroyed.load(); }));
	EXPECT_EQ(agreeing.Count(), 0u) << "B_QUIT_REQUESTED does not reach MessageReceived";
}

TEST(Looper, AMessageForAHandlerReachesThatHandler)
{
	Events events;
	TestLooper* looper = new TestLooper(&events);
	RecordingHandler handler(&events);
	looper->Run();
	looper->PostMessage(kRecord, &handler);
	looper->PostMessage(kRecord);
	// Both must have arrived before the test ends, since the handler lives on its stack.
	ASSERT_TRUE(Eventually([&] { return events.Count() == 2; }));
	EXPECT_TRUE(events.received[0].HasData("handler", B_BOOL_TYPE));
	EXPECT_FALSE(events.received[1].HasData("handler", B_BOOL_TYPE));
	QuitFromOutside(looper);
}

namespace {

// Increments a plain counter in its handler; the test's threads increment
// the same counter while holding the looper's lock.
class CounterLooper : public BLooper {
public:
	void MessageReceived(BMessage*) override
	{
		// Reading and writing are separate steps on purpose: if two threads got in between each
		// other here, one increment would be lost.
		int64 seen = counter;
		counter = seen + 1;
		handled++;
	}

	int64 counter = 0;
	// Atomic, unlike counter, because the test polls it without holding the lock.
	std::atomic<int> handled{0};
};

}

TEST(Looper, TheLockExcludesTheLoopAndOtherThreads)
{
	CounterLooper* looper = new CounterLooper;
	looper->Run();
	constexpr int kThreads = 3, kEach = 400;
	std::vector<std::thread> workers;
	for (int t = 0; t < kThreads; t++) {
		workers.emplace_back([looper] {
			for (int i = 0; i < kEach; i++) {
				// Each round adds two increments, one by the handler and one by this thread, which
				// gives 2 * 3 * 400 = 2400 in the end.
				looper->PostMessage('INC ');
				ASSERT_TRUE(looper->Lock());
				int64 seen = looper->counter;
				looper->counter = seen + 1;
				looper->Unlock();
			}
		});
	}
	for (std::thread& worker : workers)
		worker.join();
	ASSERT_TRUE(Eventually([&] { return looper->handled == kThreads * kEach; }));
	// The lock is taken to read the plain counter and kept for Quit.
	ASSERT_TRUE(looper->Lock());
	EXPECT_EQ(looper->counter, 2 * kThreads * kEach);
	looper->Quit();
}
