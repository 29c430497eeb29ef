// Waiting for the alert a test expects by what it says, and answering it.

#include <ExpectedAlerts.h>

#include <Alert.h>
#include <HeadlessAlerts.h>
#include <HeadlessDisplay.h>
#include <OS.h>

#include <gtest/gtest.h>

namespace {

// Only a missing alert waits this out.
constexpr bigtime_t kAlertTimeout = 60000000;

std::string Words(BAlert* alert)
{
	return headless::Title(headless::WindowId(alert)) + ": " + alert->Text();
}

} // namespace

BAlert* WaitForAlertSaying(const std::string& title, const std::string& text)
{
	const std::string expected = title + ": " + text;
	bigtime_t deadline = system_time() + kAlertTimeout;
	for (;;) {
		bigtime_t left = deadline - system_time();
		BAlert* alert = headless::WaitForAlert(left > 0 ? left : 0);
		if (alert == nullptr)
			return nullptr;
		std::string words = Words(alert);
		if (words == expected)
			return alert;
		ADD_FAILURE() << "while waiting for \"" << expected << "\", an alert said \"" << words
					  << "\"";
		// The first button refuses whatever a question offers.
		AnswerAlert(alert, alert->CountButtons() > 1 ? B_ESCAPE : B_ENTER);
	}
}

bool AnswerAlert(BAlert* alert, char key)
{
	int32 id = headless::WindowId(alert);
	headless::KeyDown(alert, key);
	return headless::WaitClosed(id, kAlertTimeout);
}

bool AnswerAlertSaying(const std::string& title, const std::string& text)
{
	BAlert* alert = WaitForAlertSaying(title, text);
	if (alert == nullptr) {
		ADD_FAILURE() << "no alert said \"" << title << ": " << text << "\"";
		return false;
	}
	EXPECT_EQ(alert->CountButtons(), 1) << title << ": " << text;
	EXPECT_TRUE(AnswerAlert(alert)) << "the alert stayed after its answer";
	return true;
}
