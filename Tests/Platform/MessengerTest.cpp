#include <Looper.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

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

	ASSERT_TRUE(messenger.LockTarget());
	looper->Quit();

	EXPECT_FALSE(messenger.IsValid());
	EXPECT_EQ(messenger.SendMessage(&message), B_BAD_PORT_ID);
	EXPECT_EQ(copy.SendMessage('CNT '), B_BAD_PORT_ID);
	EXPECT_FALSE(copy.LockTarget());
	EXPECT_EQ(messenger.Target(&target), nullptr);
	EXPECT_EQ(target, nullptr);
}

TEST(Messenger, SendingFromManyThreadsWhileTheLooperQuitsNeverCrashes)
{
	std::atomic<int> count{0};
	CountingLooper* looper = new CountingLooper(&count);
	looper->Run();
	BMessenger messenger(looper);
	std::atomic<bool> sawFailure{false};
	thread_id senders[4];
	struct Job {
		BMessenger* messenger;
		std::atomic<bool>* sawFailure;
	} job{&messenger, &sawFailure};
	for (thread_id& sender : senders) {
		sender = spawn_thread([](void* data) -> int32 {
			Job* job = static_cast<Job*>(data);
			for (int i = 0; i < 20000; i++) {
				if (job->messenger->SendMessage('CNT ') == B_BAD_PORT_ID) {
					*job->sawFailure = true;
					break;
				}
			}
			return 0;
		}, "sender", B_NORMAL_PRIORITY, &job);
		resume_thread(sender);
	}
	snooze(2000);
	looper->PostMessage(B_QUIT_REQUESTED);
	for (thread_id sender : senders) {
		status_t result;
		wait_for_thread(sender, &result);
	}
	EXPECT_TRUE(sawFailure || count > 0);
	// The quit stands behind whatever the senders queued before it.
	bigtime_t deadline = system_time() + 10000000;
	while (messenger.IsValid() && system_time() < deadline)
		snooze(1000);
	EXPECT_EQ(messenger.SendMessage('CNT '), B_BAD_PORT_ID);
}

TEST(Messenger, UnaddressedMessengersAreInvalid)
{
	BMessenger none;
	EXPECT_FALSE(none.IsValid());
	EXPECT_EQ(none.SendMessage('CNT '), B_BAD_PORT_ID);
	EXPECT_FALSE(none.LockTarget());

	BHandler loose("loose");
	status_t result = B_OK;
	BMessenger toLoose(&loose, nullptr, &result);
	EXPECT_EQ(result, B_BAD_HANDLER);
	EXPECT_FALSE(toLoose.IsValid());
}
