// A small program for the desktop test of the file panels. It shows a save
// panel on the folder named by FILE_PANEL_DEMO_FOLDER, the way a fractal
// window does (message 'SAVE', target this application, save text
// "spiral.fr"), then an open panel the way the main window does (no target,
// B_REFS_RECEIVED with "command" 102), and prints what each one sends:
//   save shown                 the save panel is on screen
//   name X Y                   screen point of its name field
//   save DIRECTORY NAME        the 'SAVE' message: the folder's path, the name
//   open shown                 the open panel is on screen
//   row NAME X Y               screen point of an entry's row
//   refs COMMAND PATH...       the B_REFS_RECEIVED message
// and quits after the refs.

#include "interface/FilePanelList.h"
#include "interface/FilePanelNameField.h"
#include "interface/FilePanelWindow.h"

#include <Application.h>
#include <Entry.h>
#include <FilePanel.h>
#include <Message.h>
#include <Messenger.h>
#include <TextView.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void Say(const std::string& line)
{
	std::printf("%s\n", line.c_str());
	std::fflush(stdout);
}

std::string At(BView* view, BPoint local)
{
	BPoint screen = view->ConvertToScreen(local);
	return std::to_string((int)screen.x) + " " + std::to_string((int)screen.y);
}

class DemoApp : public BApplication {
public:
	DemoApp()
		:
		BApplication("application/x-vnd.wexla-panel-demo")
	{
	}

	void ReadyToRun() override
	{
		const char* folder = getenv("FILE_PANEL_DEMO_FOLDER");
		entry_ref start;
		if (folder == nullptr || get_ref_for_path(folder, &start) != B_OK) {
			Say("no folder");
			PostMessage(B_QUIT_REQUESTED);
			return;
		}
		fSave = std::make_unique<BFilePanel>(B_SAVE_PANEL, nullptr, &start, 0, true, nullptr,
			nullptr, false, true);
		fOpen = std::make_unique<BFilePanel>(B_OPEN_PANEL, nullptr, &start, 0, true, nullptr,
			nullptr, false, true);

		fSave->SetTarget(BMessenger(this));
		BMessage save('SAVE');
		fSave->SetMessage(&save);
		fSave->SetSaveText("spiral.fr");
		fSave->Show();
		Say("save shown");
		PanelWindow* window = static_cast<PanelWindow*>(fSave->Window());
		window->Lock();
		BView* field = window->NameField();
		Say("name " + At(field, BPoint(20, field->Bounds().Height() / 2)));
		window->Unlock();
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != 'SAVE') {
			BApplication::MessageReceived(message);
			return;
		}
		entry_ref directory;
		const char* name = nullptr;
		message->FindRef("directory", &directory);
		message->FindString("name", &name);
		Say("save " + directory.Path() + " " + (name != nullptr ? name : "(none)"));
		ShowOpenPanel();
	}

	void RefsReceived(BMessage* message) override
	{
		int32 command = 0;
		message->FindInt32("command", &command);
		std::string line = "refs " + std::to_string(command);
		entry_ref ref;
		for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++)
			line += " " + ref.Path();
		Say(line);
		PostMessage(B_QUIT_REQUESTED);
	}

private:
	void ShowOpenPanel()
	{
		BMessage open(B_REFS_RECEIVED);
		open.AddInt32("command", 102);
		fOpen->SetMessage(&open);
		fOpen->Show();
		Say("open shown");
		PanelWindow* window = static_cast<PanelWindow*>(fOpen->Window());
		window->Lock();
		PanelListView* list = window->List();
		for (int32 i = 0; i < window->Directory().CountEntries(); i++) {
			BRect row = list->RowFrame(i);
			Say("row " + window->Directory().EntryAt(i).name + " "
				+ At(list, BPoint(row.left + 40, (row.top + row.bottom) / 2)));
		}
		window->Unlock();
	}

	std::unique_ptr<BFilePanel> fSave;
	std::unique_ptr<BFilePanel> fOpen;
};

} // namespace

int main()
{
	DemoApp* app = new DemoApp();
	app->Run();
	delete app;
	return 0;
}
