// The file panels called from other threads than their own: the owners
// set them up and show them from their windows' threads while the user
// works in the panel, and the application may end the panel's window first.

#include "FilePanelFixture.h"

#include <atomic>
#include <thread>

namespace {

class FilePanelThreads : public FilePanelFixture {};

} // namespace

TEST_F(FilePanelThreads, ShowFromAnotherThreadReadsTheFolderAgain)
{
	Make(B_OPEN_PANEL);
	Show();
	panel->Hide();
	tree.File("later.fr");
	std::thread([this] { panel->Show(); }).join();
	Settle();
	Click(Row("later.fr"));
	Key(B_ENTER);
	ASSERT_TRUE(recorder->WaitFor(1));
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "later.fr")}),
		Refs(recorder->Messages()[0], "refs"));
}


TEST_F(FilePanelThreads, WithoutATargetTheApplicationGetsRefsReceived)
{
	class App : public BApplication {
	public:
		App() : BApplication("application/x-vnd.wexla-panel-app") {}
		void RefsReceived(BMessage* message) override { received.push_back(*message); }
		std::vector<BMessage> received;
	};
	ReplaceApplication();
	App* app = new App();
	fApp = app;

	entry_ref root;
	get_ref_for_path(tree.Root().c_str(), &root);
	panel = std::make_unique<BFilePanel>(B_OPEN_PANEL, nullptr, &root);
	window = static_cast<PanelWindow*>(panel->Window());
	Show();
	Click(Row("c.fr"));
	Click(Row("c.fr"));
	app->PostMessage(B_QUIT_REQUESTED);
	app->Run();

	ASSERT_EQ(1u, app->received.size());
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "c.fr")}),
		Refs(app->received[0], "refs"));
	// The application ends the windows it leaves open; the panel copes.
	panel.reset();
}


TEST_F(FilePanelThreads, OwnersSetUpAndShowTheSharedPanelWhileTheUserTypes)
{
	BMessage save('SAVE');
	Make(B_SAVE_PANEL, true, &save);
	Show("start.fr");
	std::atomic<bool> stop{false};
	std::atomic<int32> rounds[3] = {};
	std::vector<std::thread> owners;
	for (int32 i = 0; i < 3; i++) {
		owners.emplace_back([this, i, &stop, &rounds] {
			BMessage message('SAVE');
			message.AddInt32("owner", i);
			while (!stop) {
				panel->SetTarget(BMessenger(recorder));
				panel->SetMessage(&message);
				panel->SetSaveText("owner.fr");
				panel->Show();
				entry_ref folder;
				panel->GetPanelDirectory(&folder);
				panel->IsShowing();
				rounds[i]++;
				snooze(1000);
			}
		});
	}
	// The user types until every owner has done a round meanwhile, however
	// late the threads are scheduled (bounded, so that a stuck owner fails).
	auto everyOwnerWentRound = [&rounds] { return rounds[0] > 0 && rounds[1] > 0 && rounds[2] > 0; };
	bigtime_t deadline = system_time() + 20000000;
	for (int i = 0; i < 20 || (!everyOwnerWentRound() && system_time() < deadline); i++) {
		headless::Type(window, "xy");
		headless::KeyDown(window, B_LEFT_ARROW);
		EXPECT_TRUE(headless::Sync(window));
	}
	EXPECT_TRUE(everyOwnerWentRound());
	stop = true;
	for (std::thread& owner : owners)
		owner.join();
	EXPECT_TRUE(recorder->Messages().empty());

	// The last settings hold: the next save goes to the recorder with the
	// message one of the owners set.
	panel->SetSaveText("final.fr");
	panel->Show();
	Settle();
	Key(B_ENTER);
	ASSERT_TRUE(recorder->WaitFor(1));
	BMessage reply = recorder->Messages()[0];
	EXPECT_EQ((uint32)'SAVE', reply.what);
	EXPECT_EQ("final.fr", String(reply, "name"));
	EXPECT_TRUE(reply.HasData("owner", B_INT32_TYPE));
}

TEST_F(FilePanelThreads, DeletingAPanelInUseFromAnotherThreadClosesItsWindow)
{
	Make(B_OPEN_PANEL);
	Show();
	int32 id = headless::WindowId(window);
	BPoint row = Row("a.fr");
	for (int i = 0; i < 10; i++)
		headless::Click(window, row);
	std::thread([this] { panel.reset(); }).join();
	EXPECT_TRUE(headless::WaitClosed(id));
}
