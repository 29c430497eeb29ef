// Iteration Limit... in the fractal window: the dialog's range, its answer
// applied as an accepted edit of the bar's field, and the field keeping its
// own narrower range.

#include <WindowTesting.h>

#include <Button.h>
#include <RunningApplication.h>
#include <TextView.h>

using namespace window_testing;

namespace {

::testing::Environment* const gDesktop
	= ::testing::AddGlobalTestEnvironment(new ApplicationDesktop);

IterationLimitDialog* WaitForDialog()
{
	IterationLimitDialog* found = nullptr;
	WaitUntil([&found] {
		for (int32 id : DisplayWindows())
			if ((found = dynamic_cast<IterationLimitDialog*>(WindowForId(id))) != nullptr)
				return true;
		return false;
	});
	return found;
}

bool NoDialog()
{
	return WaitUntil([] { return WindowsTitled("Iteration Limit").empty(); });
}

struct IterationLimit : ::testing::Test {
	FractalWindow* window = OpenFractalWindow(kFirstFormCode, "limit");

	void TearDown() override
	{
		CloseFractalWindow(window);
		EXPECT_TRUE(NoDialog());
	}

	long Limit()
	{
		return Locked(window, [this] { return window->itsFractal->MaxIterations; });
	}

	std::string Field()
	{
		return Locked(window, [this] { return Text(window->FindView("iter")); });
	}

	IterationLimitDialog* Open()
	{
		window->PostMessage(kMsgIterationLimit);
		IterationLimitDialog* dialog = WaitForDialog();
		if (dialog != nullptr)
			headless::Sync(dialog);
		return dialog;
	}

	void Retype(IterationLimitDialog* dialog, const char* text)
	{
		Locked(dialog, [dialog] {
			static_cast<BTextView*>(dialog->FindView("limit"))->SelectAll();
		});
		headless::Type(dialog, text);
		headless::Sync(dialog);
	}
};

TEST_F(IterationLimit, TheDialogTakesTenToTheReadersCap)
{
	IterationLimitDialog* dialog = Open();
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(Locked(dialog, [dialog] { return Text(dialog->FindView("limit")); }), "50");
	EXPECT_EQ(Locked(dialog, [dialog] { return Text(dialog->FindView("range")); }),
		"from 10 to 10000000");
	struct Case {
		const char* typed;
		bool enabled;
	} cases[] = {
		{"9", false}, {"10", true}, {"10000000", true}, {"10000001", false},
		{"12a", false}, {"", false}, {"-50", false}, {"25000", true},
	};
	for (const Case& c : cases) {
		Retype(dialog, c.typed);
		bool enabled = Locked(dialog, [dialog] {
			return static_cast<BButton*>(dialog->FindView("ok"))->IsEnabled();
		});
		EXPECT_EQ(enabled, c.enabled) << "'" << c.typed << "'";
	}
	BBitmap* before = Locked(window, [this] { return window->itsFractal->itsView->itsBitMap; });
	headless::KeyDown(dialog, (char)B_ENTER);
	EXPECT_TRUE(NoDialog());
	ASSERT_TRUE(Settled(window));
	EXPECT_EQ(Limit(), 25000);
	EXPECT_EQ(Field(), "25000");
	Locked(window, [this, before] {
		FractalView* view = window->itsFractal->itsView;
		EXPECT_NE(view->itsBitMap, before) << "rendered again";
		EXPECT_TRUE(MatchesReference(view));
	});
}

TEST_F(IterationLimit, CancelChangesNothing)
{
	IterationLimitDialog* dialog = Open();
	ASSERT_NE(dialog, nullptr);
	Retype(dialog, "777");
	dialog->PostMessage(kMsgLimitCancel);
	EXPECT_TRUE(NoDialog());
	ASSERT_TRUE(Settled(window));
	EXPECT_EQ(Limit(), 50);
	EXPECT_EQ(Field(), "50");
}

// The answer as the window takes it: a limit beyond the field's range is
// applied and shown, and the field, edited afterwards, still refuses one.
TEST_F(IterationLimit, TheFieldShowsTheLimitInEffectAndKeepsItsOwnRange)
{
	struct Answer {
		int64 limit;
		long expected;
	} answers[] = {{20000, 20000}, {9, 20000}, {10000001, 20000}, {20000, 20000}};
	for (const Answer& a : answers) {
		BMessage answer(kMsgIterationLimitChosen);
		answer.AddInt64("limit", a.limit);
		window->PostMessage(&answer);
		ASSERT_TRUE(Settled(window));
		EXPECT_EQ(Limit(), a.expected) << a.limit;
		EXPECT_EQ(Field(), std::to_string(a.expected)) << a.limit;
	}
	Locked(window, [this] {
		BTextView* field = static_cast<BTextView*>(window->FindView("iter"));
		field->SetText("30000");
		field->KeyDown("\t", 1);
	});
	EXPECT_EQ(Limit(), 20000);
	EXPECT_EQ(Field(), "20000");
}

} // namespace
