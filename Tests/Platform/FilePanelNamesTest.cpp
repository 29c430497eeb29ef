// File names that are not UTF-8 in a file panel: the name shows with a
// replacement character, the rows and buttons around it are drawn as ever,
// also after the panel has measured and drawn it many times, and choosing
// it names the file byte for byte.

#include "FilePanelFixture.h"
#include "InterfaceFixture.h"

namespace {

class FilePanelNames : public FilePanelFixture {
protected:
	// Dark pixels (text) of the capture inside the view's rectangle, given
	// in the view's coordinates.
	int32 DarkPixelsOf(const headless::Image& image, BView* view, BRect rect)
	{
		return DarkPixels(image, BRect(InWindow(view, rect.LeftTop()),
			InWindow(view, rect.RightBottom())));
	}

	// Every row shows its name where the rows lie one under the other, and
	// every button shows its label.
	void ExpectRowsAndButtonsDrawn()
	{
		headless::Image image = headless::Capture(window);
		window->Lock();
		PanelListView* list = window->List();
		for (int32 row = 0; row < window->Directory().CountEntries(); row++) {
			BRect text = list->RowFrame(row);
			text.left += 24;
			EXPECT_GT(DarkPixelsOf(image, list, text), 10)
				<< "row " << row << ": " << window->Directory().EntryAt(row).name;
		}
		for (BButton* button :
			{window->ParentButton(), window->CancelButton(), window->ConfirmButton()}) {
			EXPECT_GT(DarkPixelsOf(image, button, button->Bounds().InsetByCopy(4, 4)), 10)
				<< button->Label();
		}
		window->Unlock();
	}
};

} // namespace

TEST_F(FilePanelNames, ANameThatIsNotUtf8LeavesTheRowsAndButtonsWhole)
{
	// "café.fr" in Latin-1, as an older system would have written it, and a
	// noncharacter, which is well formed but refused by the text renderer.
	const std::string latin1 = "caf\xe9.fr";
	tree.File(latin1);
	tree.File("odd\xef\xbf\xbe.fr");
	Make(B_OPEN_PANEL);
	Show();
	ExpectRowsAndButtonsDrawn();

	// A new layout and drawing, and a folder shown again, measure and draw
	// the names once more.
	headless::UserResize(window, window->Frame().Width() + 40, window->Frame().Height() + 20);
	Key(B_DOWN_ARROW);
	ExpectRowsAndButtonsDrawn();
	panel->SetPanelDirectory(tree.Root().c_str());
	Settle();
	ExpectRowsAndButtonsDrawn();

	Click(Row(latin1));
	ClickButton(window->ConfirmButton());
	ASSERT_TRUE(recorder->WaitFor(1));
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), latin1.c_str())}),
		Refs(recorder->Messages()[0], "refs"));
}
