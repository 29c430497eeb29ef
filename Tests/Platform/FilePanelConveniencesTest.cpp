// What the file panels do for a desktop user beyond choosing: the wheel
// scrolls the list, a name typed as a path saves in its folder, an open
// panel starts where a panel was last used, and open panels list only
// fractal files until told otherwise.

#include "FilePanelFixture.h"

#include "interface/FilePanelFilterToggle.h"
#include "interface/FilePanelReply.h"

#include <cstdlib>

namespace {

class FilePanelConveniences : public FilePanelFixture {
protected:
	bool Lists(const std::string& name)
	{
		window->Lock();
		bool listed = window->Directory().IndexOf(name) >= 0;
		window->Unlock();
		return listed;
	}

	int32 TopRow()
	{
		Settle();
		window->Lock();
		int32 top = window->List()->TopRow();
		window->Unlock();
		return top;
	}

	// Types the name into a shown save panel and presses Enter.
	void SaveAs(const std::string& name)
	{
		window->Lock();
		window->NameField()->SelectAll();
		window->Unlock();
		headless::Type(window, name.c_str());
		Key(B_ENTER);
	}
};

TEST(PanelFractalNames, EndInFrOrPngInAnyCase)
{
	for (const char* name : {"a.fr", "Julia Set.fr", "B.FR", "x.Fr", "x.png", "Y.PNG"})
		EXPECT_TRUE(PanelIsFractalName(name)) << name;
	for (const char* name : {".fr", "fr", "a.frx", "a.fr.txt", "a_fr", ".png", "a.png.txt"})
		EXPECT_FALSE(PanelIsFractalName(name)) << name;
}

TEST_F(FilePanelConveniences, OpenPanelsListOnlyFractalFilesUntilTheBoxIsCleared)
{
	Make(B_OPEN_PANEL);
	Show();
	EXPECT_TRUE(Lists("a.fr"));
	EXPECT_TRUE(Lists("sub")) << "folders stay";
	EXPECT_FALSE(Lists("d.txt"));
	window->Lock();
	BPoint box = Centre(window->FilterToggle());
	window->Unlock();
	Click(box);
	EXPECT_TRUE(Lists("d.txt"));
	window->Lock();
	EXPECT_FALSE(window->FilterToggle()->IsOn());
	window->Unlock();

	Make(B_SAVE_PANEL);
	Show("x.fr");
	EXPECT_TRUE(Lists("d.txt")) << "a save panel lists everything at first";
	window->Lock();
	window->FilterToggle()->MakeFocus(true);
	window->Unlock();
	Key(' ');
	EXPECT_FALSE(Lists("d.txt")) << "Space turns the filter on";
}

TEST_F(FilePanelConveniences, TheWheelScrollsTheList)
{
	for (int i = 0; i < 60; i++)
		tree.File("f" + std::to_string(100 + i) + ".fr");
	Make(B_OPEN_PANEL);
	Show();
	window->Lock();
	BPoint over = Centre(window->List());
	int32 last = window->Directory().CountEntries() - window->List()->VisibleRows();
	window->Unlock();
	headless::MouseWheel(window, over, 2);
	EXPECT_EQ(TopRow(), 6) << "three rows a notch";
	headless::MouseWheel(window, over, -1);
	EXPECT_EQ(TopRow(), 3);
	headless::MouseWheel(window, over, 100);
	EXPECT_EQ(TopRow(), last);
	headless::MouseWheel(window, over, -100);
	EXPECT_EQ(TopRow(), 0);
}

TEST_F(FilePanelConveniences, ANameTypedAsAPathSavesInTheFolderOfThePath)
{
	BMessage save('SAVE');
	Make(B_SAVE_PANEL, true, &save);
	Show("x.fr");
	SaveAs(tree.Path("sub") + "//./julia.fr");
	ASSERT_TRUE(recorder->WaitFor(1));
	BMessage reply = recorder->Messages()[0];
	EXPECT_EQ((std::vector<entry_ref>{PanelFolderRef(tree.Path("sub"))}),
		Refs(reply, "directory"));
	EXPECT_EQ("julia.fr", String(reply, "name"));
	EXPECT_EQ(tree.Path("sub"), Folder());

	// "~/" is the home folder.
	const char* saved = getenv("HOME");
	std::string keep = saved != nullptr ? saved : "";
	setenv("HOME", tree.Path("Beta").c_str(), 1);
	Show("x.fr");
	SaveAs("~/spiral.fr");
	if (saved != nullptr)
		setenv("HOME", keep.c_str(), 1);
	ASSERT_TRUE(recorder->WaitFor(2));
	reply = recorder->Messages()[1];
	EXPECT_EQ((std::vector<entry_ref>{PanelFolderRef(tree.Path("Beta"))}),
		Refs(reply, "directory"));
	EXPECT_EQ("spiral.fr", String(reply, "name"));

	// The path of a folder goes there and waits for a name.
	Show("x.fr");
	SaveAs(tree.Root() + "/");
	EXPECT_EQ(tree.Root(), Folder());
	EXPECT_EQ("", NameText());
	EXPECT_TRUE(panel->IsShowing());

	// A folder that does not exist is said so, and nothing is sent. The
	// panel answers nothing while the alert waits.
	headless::Type(window, tree.Path("missing/z.fr").c_str());
	headless::KeyDown(window, B_ENTER);
	BAlert* alert = WaitForAlert();
	ASSERT_NE(nullptr, alert);
	Answer(alert, B_ENTER);
	EXPECT_TRUE(panel->IsShowing());
	EXPECT_EQ(tree.Root(), Folder());
	EXPECT_EQ(2u, recorder->Messages().size());
}

TEST_F(FilePanelConveniences, AnOpenPanelStartsInTheFolderLastUsed)
{
	Make(B_OPEN_PANEL);
	std::unique_ptr<BFilePanel> opener = std::move(panel);
	PanelWindow* openWindow = window;

	BMessage save('SAVE');
	Make(B_SAVE_PANEL, true, &save);
	Show("x.fr");
	SaveAs(tree.Path("sub") + "/x.fr");
	ASSERT_TRUE(recorder->WaitFor(1));

	std::swap(opener, panel);
	window = openWindow;
	Show();
	EXPECT_EQ(tree.Path("sub"), Folder()) << "where the save panel saved";
	panel->Hide();

	// A folder the program sets for the panel afterwards wins.
	panel->SetPanelDirectory(tree.Path("Beta").c_str());
	Show();
	EXPECT_EQ(tree.Path("Beta"), Folder());
	opener.reset();
}

} // namespace
