// The tests' expected alerts: an alert that says something else, such as one
// of an earlier case that came late, is reported and answered, and is never
// taken for the one awaited.

#include <Alert.h>
#include <Desktop.h>
#include <ExpectedAlerts.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

::testing::Environment* const gDesktop = ::testing::AddGlobalTestEnvironment(new HeadlessDesktop);

TEST(ExpectedAlerts, AnAlertThatSaysSomethingElseIsToldAndRefusedAndTheWaitGoesOn)
{
	// The statements checked for failures may name only static variables.
	static BAlert* awaited = nullptr;
	static std::atomic<int32> lateAnswer{-2};
	// One thread after the other, as the application's thread shows them:
	// first a question left over from an earlier case, then the alert awaited.
	std::thread program([] {
		lateAnswer = (new BAlert("Fractal", "an earlier case's question", "Cancel", "Open All"))
						 ->Go();
		(new BAlert("file error", "this case's alert", "OK"))->Go();
	});
	EXPECT_NONFATAL_FAILURE(awaited = WaitForAlertSaying("file error", "this case's alert"),
		"an alert said \"Fractal: an earlier case's question\"");
	EXPECT_EQ(lateAnswer, 0) << "the question is refused with its first button";
	ASSERT_NE(awaited, nullptr);
	EXPECT_STREQ(awaited->Text(), "this case's alert");
	EXPECT_TRUE(AnswerAlert(awaited));
	program.join();
}

} // namespace
