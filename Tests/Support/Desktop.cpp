// The desktops a test program runs on.

#include <Desktop.h>

#include <CommonUtils.h>
#include <FilePanel.h>
#include <HeadlessDisplay.h>
#include <Waiting.h>

#include <algorithm>

void HeadlessDesktop::SetUp()
{
	ASSERT_TRUE(headless::Use());
}

void TestApplication::MessageReceived(BMessage* message)
{
	const char* text;
	if (message->what == kMsgDebugText && message->FindString("T", &text) == B_OK) {
		std::lock_guard<std::mutex> guard(fLock);
		fLines.push_back(text);
	}
	WexlaApplication::MessageReceived(message);
}

bool TestApplication::QuitRequested()
{
	quitRequests++;
	return allowQuit;
}

std::vector<std::string> TestApplication::Lines()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fLines;
}

void ApplicationDesktop::SetUp()
{
	HeadlessDesktop::SetUp();
	gApp = new TestApplication;
	if (gApp->itsSavePanel == nullptr) {
		fPanel = new BFilePanel(B_SAVE_PANEL);
		gApp->itsSavePanel = fPanel;
	}
	fLoop = std::thread([] { gApp->Run(); });
	// The start-up line is the last thing the constructor queues: once it
	// has been handled, no test sees it arrive.
	WaitUntil([] {
		std::vector<std::string> lines = gApp->Lines();
		return std::find(lines.begin(), lines.end(), "Wexla started") != lines.end();
	});
}

void ApplicationDesktop::TearDown()
{
	gApp->allowQuit = true;
	gApp->PostMessage(B_QUIT_REQUESTED);
	fLoop.join();
	if (fPanel != nullptr) {
		gApp->itsSavePanel = nullptr;
		delete fPanel;
	}
	delete gApp;
	gApp = nullptr;
}
