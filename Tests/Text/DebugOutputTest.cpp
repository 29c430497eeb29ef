// Debug values from Write, through the application, into a debug window.

#include <WindowTesting.h>

#include <CommonUtils.h>
#include <TextView.h>
#include <WexlaWindows.h>

#include <functional>

using namespace window_testing;

namespace {

::testing::Environment* const gDesktop
	= ::testing::AddGlobalTestEnvironment(new ApplicationDesktop);

class DebugOutput : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new DebugWindow(BRect(50, 50, 450, 250));
		fWindow->Show();
		headless::Sync(fWindow);
		Attach(fWindow);
	}

	void TearDown() override
	{
		Attach(nullptr);
		int32 id = headless::WindowId(fWindow);
		headless::CloseBox(fWindow);
		EXPECT_TRUE(headless::WaitClosed(id)) << "the close box ends the debug window";
	}

	// The application hands debug messages to its debug window, if it has one.
	void Attach(DebugWindow* window)
	{
		gApp->Lock();
		gApp->theDebugWindow = window;
		gApp->Unlock();
	}

	std::string Shown()
	{
		return Locked(fWindow, [&] { return std::string(fWindow->debugText->Text()); });
	}

	// What the window shows once the values written, and a closing marker,
	// have come through.
	std::string Appended(const std::function<void()>& writes)
	{
		Locked(fWindow, [&] {
			fWindow->debugText->SetText("");
			return 0;
		});
		writes();
		Write("|");
		WaitUntil([&] {
			std::string text = Shown();
			return !text.empty() && text.back() == '|';
		});
		std::string text = Shown();
		return text.empty() ? text : text.substr(0, text.size() - 1);
	}

	DebugWindow* fWindow = nullptr;
};

}

TEST_F(DebugOutput, EachKindOfValueAppendsItsText)
{
	struct Case {
		const char* what;
		std::function<void()> writes;
		const char* expected;
	} cases[] = {
		{"text, long, bool", [] { Write("abc"); Write(42L); Write(true); }, "abc42  T "},
		{"false", [] { Write(false); }, " F "},
		{"text with number", [] { Write((char*)"x=", 7L); }, "x=7"},
		{"point", [] { Write(BPoint(1.5, -2)); }, "   1.50  -2.00 "},
		{"long beyond 32 bits", [] { Write(3000000000L); }, "-1294967296 "},
		{"short", [] { Write((short)-5); }, "-5 "},
		{"float", [] { Write(2.5f); }, "2.500000 "},
		{"double at single precision", [] { Write(1234567.891); }, "1234567.875000 "},
		{"long long", [] { Write(-9000000000LL); }, "-9000000000 "},
		{"text with its own line break", [] { Write("one\n"); Write("two"); }, "one\ntwo"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Appended(c.writes), c.expected) << c.what;
}

TEST_F(DebugOutput, OtherCodesAppendNothing)
{
	std::string text = Appended([this] {
		for (uint32 code : {100000u, 100009u, 1u}) {
			BMessage other(code);
			other.AddString("T", "not debug");
			fWindow->PostMessage(&other);
		}
	});
	EXPECT_EQ(text, "");
}

TEST_F(DebugOutput, LongTextsAreAppendedWhole)
{
	std::string longText(1000, 'q');
	longText += "end";
	EXPECT_EQ(Appended([&] { Write(longText.c_str()); }), longText);
	std::string named(400, 'n');
	EXPECT_EQ(Appended([&] { Write(&named[0], 12L); }), named + "12");
}

TEST(DebugOutputWithoutWindow, WritesAreAcceptedAndDropped)
{
	ASSERT_EQ(gApp->theDebugWindow, nullptr);
	Write("dropped");
	Write(1L);
	Write(BPoint(0, 0));
	EXPECT_TRUE(WaitUntil([] {
		std::vector<std::string> lines = gApp->Lines();
		return !lines.empty() && lines.back() == "dropped";
	}));
}
