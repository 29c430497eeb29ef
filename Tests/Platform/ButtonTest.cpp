// Buttons: clicks, the default button and Enter, targets.

#include "ControlsTesting.h"

#include <Button.h>
#include <StringView.h>

using namespace controls_testing;

namespace {

::testing::Environment* const gDesktop = ::testing::AddGlobalTestEnvironment(new HeadlessDesktop);

// The buttons are built with the fixture and attached in SetUp(), but the window stays hidden
// until Start(), so a test can set a default, a target or the enabled state first. OK sends
// message 1 and Cancel sends 2, which is how Codes() shows who was pressed and in what order.
// Closing the window in TearDown() also ends the buttons, as a window owns its children.
struct Buttons : ::testing::Test {
	RecordingWindow* window = new RecordingWindow(BRect(200, 160, 600, 300));
	BButton* ok = new BButton(BRect(310, 75, 360, 115), "OKButton", "OK", new BMessage(1),
		B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	BButton* cancel = new BButton(BRect(40, 80, 110, 110), "CancelButton", "Cancel",
		new BMessage(2), B_FOLLOW_LEFT | B_FOLLOW_BOTTOM);

	void SetUp() override
	{
		window->AddChild(ok);
		window->AddChild(cancel);
	}

	// Kept apart from SetUp() so that tests can prepare the buttons before the window is shown. A
	// failed ASSERT here leaves only this helper; the calling test still goes on.
	void Start()
	{
		window->Show();
		ASSERT_TRUE(headless::Sync(window));
	}

	void TearDown() override { Close(window); }
};

TEST_F(Buttons, AClickSendsTheMessageToTheWindow)
{
	Start();
	headless::Click(window, CentreInWindow(cancel));
	headless::Click(window, CentreInWindow(ok));
	EXPECT_TRUE(window->WaitFor(2));
	// Cancel was clicked first, so its 2 must come before OK's 1.
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{2, 1}));
}

TEST_F(Buttons, ReleasingOutsideTheButtonSendsNothing)
{
	Start();
	headless::MouseDown(window, CentreInWindow(ok));
	// The point (200, 20) is outside both buttons: Cancel ends at x 110 and OK starts at x 310.
	headless::MouseMoved(window, BPoint(200, 20));
	headless::MouseUp(window, BPoint(200, 20));
	// Pressing outside and releasing inside is no click either.
	headless::MouseDown(window, BPoint(200, 20));
	headless::MouseMoved(window, CentreInWindow(cancel));
	headless::MouseUp(window, CentreInWindow(cancel));
	// There is no message to wait for when nothing should be sent, so the window must catch up
	// with the mouse events before the list is checked.
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_TRUE(window->Codes().empty());
	// Moving out and back in while held still clicks.
	headless::MouseDown(window, CentreInWindow(ok));
	headless::MouseMoved(window, BPoint(200, 20));
	headless::MouseMoved(window, CentreInWindow(ok));
	headless::MouseUp(window, CentreInWindow(ok));
	EXPECT_TRUE(window->WaitFor(1));
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{1}));
}

TEST_F(Buttons, EnterPressesTheDefaultButton)
{
	window->Lock();
	ok->MakeDefault(true);
	EXPECT_TRUE(ok->IsDefault());
	EXPECT_EQ(window->DefaultButton(), ok);
	window->Unlock();
	Start();
	headless::KeyDown(window, (char)B_ENTER);
	EXPECT_TRUE(window->WaitFor(1));
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{1}));

	window->Lock();
	cancel->MakeDefault(true);
	// A window has one default button, so giving the role to Cancel takes it from OK. Clearing
	// Cancel afterwards leaves none; the role does not go back to OK.
	EXPECT_FALSE(ok->IsDefault());
	cancel->MakeDefault(false);
	EXPECT_EQ(window->DefaultButton(), nullptr);
	window->Unlock();
	headless::KeyDown(window, (char)B_ENTER);
	ASSERT_TRUE(headless::Sync(window));
	// The 1 from the first Enter is still recorded, so a size of 1 means that the second Enter
	// added nothing.
	EXPECT_EQ(window->Codes().size(), 1u) << "no default button, Enter presses nothing";
}

TEST_F(Buttons, MakeDefaultBeforeAttachingTakesEffectOnAttach)
{
	BButton* late = new BButton(BRect(200, 10, 260, 40), "late", "Late", new BMessage(3));
	// The button has no window yet, so the request has to be remembered until AddChild() below.
	late->MakeDefault(true);
	window->Lock();
	window->AddChild(late);
	EXPECT_EQ(window->DefaultButton(), late);
	window->Unlock();
	Start();
	headless::KeyDown(window, (char)B_ENTER);
	EXPECT_TRUE(window->WaitFor(1));
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{3}));
}

TEST_F(Buttons, DisabledButtonIgnoresClicksAndAnExplicitTargetGetsTheMessage)
{
	RecordingWindow* other = new RecordingWindow(BRect(10, 10, 60, 60));
	other->Show();
	window->Lock();
	cancel->SetEnabled(false);
	ok->SetTarget(other);
	window->Unlock();
	Start();
	headless::Click(window, CentreInWindow(cancel));
	headless::Click(window, CentreInWindow(ok));
	EXPECT_TRUE(other->WaitFor(1));
	EXPECT_EQ(other->Codes(), (std::vector<uint32>{1}));
	ASSERT_TRUE(headless::Sync(window));
	// An empty list proves two things: the disabled Cancel sent nothing, and OK's message went to
	// the other window instead of to both.
	EXPECT_TRUE(window->Codes().empty());
	Close(other);
}

TEST_F(Buttons, TheDefaultButtonHasAHeavierFrame)
{
	window->Lock();
	ok->MakeDefault(true);
	window->Unlock();
	Start();
	headless::Image image = headless::Capture(window);
	ASSERT_FALSE(image.IsEmpty());
	auto dark = [](rgb_color c) { return c.red < 90 && c.green < 90 && c.blue < 90; };
	// Both samples are the middle of a top edge: OK spans x 310 to 360 from y 75, Cancel x 40 to
	// 110 from y 80.
	EXPECT_TRUE(dark(image.At(335, 75))) << "outer edge of the default button";
	EXPECT_FALSE(dark(image.At(75, 80))) << "outer edge of a plain button";
}

TEST(StringView, KeepsAndDrawsItsText)
{
	BWindow* window = new BWindow(BRect(100, 100, 300, 160), "label", B_TITLED_WINDOW, 0);
	BStringView* label = new BStringView(BRect(10, 20, 166, 40), "object", "Create New Fractal:");
	BStringView* empty = new BStringView(BRect(10, 45, 166, 58), "empty", nullptr);
	EXPECT_STREQ(empty->Text(), "");
	window->AddChild(label);
	window->AddChild(empty);
	window->Show();
	ASSERT_TRUE(headless::Sync(window));
	headless::Image image = headless::Capture(window);
	// Both views end at x 166, so x 180 shows the bare window.
	rgb_color background = image.At(180, 30);
	int inked = 0;
	for (int y = 20; y <= 40; y++)
		for (int x = 10; x <= 166; x++)
			inked += image.At(x, y) != background;
	EXPECT_GT(inked, 30) << "the text is drawn inside the frame";
	// Row 52 runs through the empty view, which covers y 45 to 58.
	for (int x = 10; x <= 166; x++)
		EXPECT_EQ(image.At(x, 52), background) << "an empty string view draws nothing";

	window->Lock();
	label->SetText("L: 0.50000000");
	EXPECT_STREQ(label->Text(), "L: 0.50000000");
	label->SetText(nullptr);
	EXPECT_STREQ(label->Text(), "");
	window->Unlock();
	// The new text must be drawn before the second capture, or the old label would still be in the
	// picture.
	ASSERT_TRUE(headless::Sync(window));
	image = headless::Capture(window);
	for (int x = 10; x <= 166; x += 3)
		EXPECT_EQ(image.At(x, 30), background) << x;
	Close(window);
}

} // namespace
