/*
 * Checks how a BMessenger follows the life of its looper: sends succeed while the looper runs and
 * return B_BAD_PORT_ID once it has gone. The looper counts messages on its own thread through an
 * atomic owned by the test, and the test polls that counter. One test quits the looper directly,
 * another while four threads are still sending.
 */
#include <Looper.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The counter is borrowed from the test because a looper deletes itself when it quits, while the
// count is still read afterwards.
class CountingLooper : public BLooper {
public:
	explicit CountingLooper(std::atomic<int>* count) : fCount(count) {}
	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'CNT ')
			(*fCount)++;
	}

private:
	std::atomic<int>* fCount;
};

// Polls once a millisecond, up to 5000 times, so a lost message ends in a failed check after about
// five seconds instead of a hang.
bool WaitFor(std::atomic<int>& value, int expected)
{
	for (int i = 0; i < 5000 && value != expected; i++)
		snooze(1000);
	return value == expected;
}

}

TEST(Messenger, DeliversWhileTheLooperLivesAndFailsAfter)
{
	std::atomic<int> count{0};
	CountingLooper* looper = new CountingLooper(&count);
	looper->Run();
	BMessenger messenger(looper);
	BMessenger copy = messenger;
	EXPECT_TRUE(messenger.IsValid());
	EXPECT_TRUE(copy == messenger);
	BLooper* target = nullptr;
	EXPECT_EQ(messenger.Target(&target), nullptr);
	EXPECT_EQ(target, looper);

	BMessage message('CNT ');
	EXPECT_EQ(messenger.SendMessage(&message), B_OK);
	EXPECT_EQ(copy.SendMessage('CNT '), B_OK);
	ASSERT_TRUE(WaitFor(count, 2));

	// Quit() requires the looper to be locked and deletes it. From there on the looper pointer
	// must not be used, only the messengers.
	ASSERT_TRUE(messenger.LockTarget());
	looper->Quit();

	EXPECT_FALSE(messenger.IsValid());
	EXPECT_EQ(messenger.SendMessage(&message), B_BAD_PORT_ID);
	EXPECT_EQ(copy.SendMessage('CNT '), B_BAD_PORT_ID);
	EXPECT_FALSE(copy.LockTarget());
	// target still holds the old pointer, so the null below proves that Target() wrote to it.
	EXPECT_EQ(messenger.Target(&target), nullptr);
	EXPECT_EQ(target, nullptr);
}

TEST(Messenger, SendingFromManyThreadsWhileTheLooperQuitsNeverCrashes)
{
	std::atomic<int> count{0};
	CountingLooper* looper = new CountingLooper(&count);
	looper->Run();
	BMessenger messenger(looper);
	std::atomic<int> started{0};
	thread_id senders[4];
	struct Job {
		BMessenger* messenger;
		std::atomic<int>* started;
	} job{&messenger, &started};
	for (thread_id& sender : senders) {
		sender = spawn_thread([](void* data) -> int32 {
			Job* job = static_cast<Job*>(data);
			// Normally the loop ends with B_BAD_PORT_ID; the limit lets the thread finish even if
			// the quit never takes effect.
			for (int i = 0; i < 20000; i++) {
				if (job->messenger->SendMessage('CNT ') == B_BAD_PORT_ID)
					break;
				if (i == 0)
					(*job->started)++;
			}
			return 0;
		}, "sender", B_NORMAL_PRIORITY, &job);
		resume_thread(sender);
	}
	// The quit goes in once every sender has queued a message, so that it
	// lands among their messages however the threads are scheduled.
	EXPECT_TRUE(WaitFor(started, 4));
	looper->PostMessage(B_QUIT_REQUESTED);
	// The senders use job, messenger and started on this stack, so they must all have ended before
	// the test returns.
	for (thread_id sender : senders) {
		status_t result;
		wait_for_thread(sender, &result);
	}
	bigtime_t deadline = system_time() + 10000000;
	while (messenger.IsValid() && system_time() < deadline)
		snooze(1000);
	EXPECT_EQ(messenger.SendMessage('CNT '), B_BAD_PORT_ID);
	// The quit stands behind whatever was queued before it: at least the
	// first message of every sender was handled.
	EXPECT_GE(count, 4);
}

TEST(Messenger, UnaddressedMessengersAreInvalid)
{
	BMessenger none;
	EXPECT_FALSE(none.IsValid());
	EXPECT_EQ(none.SendMessage('CNT '), B_BAD_PORT_ID);
	EXPECT_FALSE(none.LockTarget());

	BHandler loose("loose");
	status_t result = B_OK;
	// The handler has been added to no looper, so there is no thread that could receive for it.
	BMessenger toLoose(&loose, nullptr, &result);
	EXPECT_EQ(result, B_BAD_HANDLER);
	EXPECT_FALSE(toLoose.IsValid());
}
