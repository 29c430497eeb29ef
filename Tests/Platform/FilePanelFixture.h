#ifndef FILE_PANEL_FIXTURE_H
#define FILE_PANEL_FIXTURE_H

// The file panels driven as a user would: clicks and keys injected into the
// in-memory display, against a temporary folder tree, with the messages the
// panel sends caught by a looper.

#include "interface/FilePanelList.h"
#include "interface/FilePanelNameField.h"
#include "interface/FilePanelWindow.h"
#include "FilePanelTree.h"

#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <FilePanel.h>
#include <HeadlessAlerts.h>
#include <HeadlessDisplay.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <Recorder.h>
#include <StringView.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

inline void PrintTo(const entry_ref& ref, std::ostream* out)
{
	*out << '{' << ref.directory << ", " << ref.name << '}';
}

inline std::vector<entry_ref> Refs(const BMessage& message, const char* field)
{
	std::vector<entry_ref> refs;
	entry_ref ref;
	for (int32 i = 0; message.FindRef(field, i, &ref) == B_OK; i++)
		refs.push_back(ref);
	return refs;
}

inline std::string String(const BMessage& message, const char* field)
{
	const char* text = nullptr;
	return message.FindString(field, &text) == B_OK ? text : "(none)";
}

// A view's centre (or another point of it) in its window's coordinates.
inline BPoint InWindow(BView* view, BPoint local)
{
	return view->ConvertToScreen(local) - view->Window()->Frame().LeftTop();
}

inline BPoint Centre(BView* view)
{
	BRect bounds = view->Bounds();
	return InWindow(view, BPoint(bounds.Width() / 2, bounds.Height() / 2));
}

class FilePanelFixture : public ::testing::Test {
protected:
	static void SetUpTestSuite() { headless::Use(); }

	void SetUp() override
	{
		fApp = new BApplication("application/x-vnd.wexla-panel-test");
		tree.Folder("sub");
		tree.Folder("Beta");
		tree.File("sub/inner.fr");
		tree.File("a.fr", "alpha");
		tree.File("b.fr");
		tree.File("c.fr");
		tree.File("d.txt");
		recorder = new Recorder();
		recorder->Run();
	}

	void TearDown() override
	{
		panel.reset();
		if (recorder->Lock())
			recorder->Quit();
		delete fApp;
	}

	// A panel on the tree's root that reports to the recorder.
	void Make(file_panel_mode mode, bool multiple = true, BMessage* message = nullptr)
	{
		entry_ref root;
		ASSERT_EQ(B_OK, get_ref_for_path(tree.Root().c_str(), &root));
		BMessenger target(recorder);
		panel = std::make_unique<BFilePanel>(mode, &target, &root, 0, multiple, message);
		window = static_cast<PanelWindow*>(panel->Window());
	}

	void Show(const char* saveText = nullptr)
	{
		if (saveText != nullptr)
			panel->SetSaveText(saveText);
		panel->Show();
		Settle();
	}

	// Lets the window handle the injected input and what that input posted
	// to the window in turn.
	void Settle()
	{
		ASSERT_TRUE(headless::Sync(window));
		ASSERT_TRUE(headless::Sync(window));
	}

	// A point on the named entry's row (the row must exist).
	BPoint Row(const std::string& name)
	{
		window->Lock();
		int32 index = window->Directory().IndexOf(name);
		EXPECT_GE(index, 0) << name;
		PanelListView* list = window->List();
		BRect frame = list->RowFrame(index);
		BPoint point = InWindow(list, BPoint(frame.left + 40, (frame.top + frame.bottom) / 2));
		window->Unlock();
		return point;
	}

	void Click(BPoint where, uint32 modifiers = 0)
	{
		headless::Click(window, where, B_PRIMARY_MOUSE_BUTTON, modifiers);
		Settle();
	}

	void ClickButton(BButton* button) { Click(Centre(button)); }

	void Key(char byte, uint32 modifiers = 0)
	{
		headless::KeyDown(window, byte, modifiers);
		Settle();
	}

	std::string Folder()
	{
		entry_ref ref;
		panel->GetPanelDirectory(&ref);
		return ref.Path();
	}

	std::string NameText()
	{
		window->Lock();
		std::string text = window->NameField()->Text();
		window->Unlock();
		return text;
	}

	// The alert the panel's thread waits on. The input that raises it is
	// sent without Settle(), since the panel answers nothing meanwhile.
	BAlert* WaitForAlert() { return headless::WaitForAlert(); }

	// Answers the alert with the key and waits until the panel has gone on.
	void Answer(BAlert* alert, char key)
	{
		int32 id = headless::WindowId(alert);
		headless::KeyDown(alert, key);
		ASSERT_TRUE(headless::WaitClosed(id));
		Settle();
	}

	FilePanelTree tree;
	Recorder* recorder = nullptr;
	std::unique_ptr<BFilePanel> panel;
	PanelWindow* window = nullptr;

	// For a test that brings its own application object.
	void ReplaceApplication()
	{
		delete fApp;
		fApp = nullptr;
	}

	BApplication* fApp = nullptr;
};

#endif
