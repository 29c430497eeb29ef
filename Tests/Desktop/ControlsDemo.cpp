// A small program of the platform's controls for the desktop tests: a menu
// bar, a label, a text field, a pop-up field and a default button in one
// window. It reports on stdout what reaches it.
//   ready              the window is on screen
//   menu open          "Open..." chosen (click or Ctrl+O)
//   menu quit          "Quit" chosen (click or Ctrl+Q); the program then ends
//   text TEXT          the field's text after each key
//   button ok          the OK button was pressed (click or Enter)
//   form NAME          a pop-up item was chosen; NAME is the field's label then

#include <Application.h>
#include <Button.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <StringView.h>
#include <TextView.h>
#include <Window.h>

#include <cstdio>
#include <string>

namespace {

enum : uint32 {
	kOpen = 102,
	kQuit = 145,
	kOk = 1,
	kAlpha = 3001,
	kBeta = 3002,
	kReady = 'redy'
};

void Say(const std::string& line)
{
	std::printf("%s\n", line.c_str());
	std::fflush(stdout);
}

class ReportingField : public BTextView {
public:
	ReportingField(BRect frame)
		: BTextView(frame, "field", BRect(2, 1, frame.Width() - 2, frame.Height() - 1),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE)
	{
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		BTextView::KeyDown(bytes, numBytes);
		Say(std::string("text ") + Text());
	}

	void Draw(BRect updateRect) override
	{
		BTextView::Draw(updateRect);
		if (!fReady) {
			fReady = true;
			Window()->PostMessage(kReady);
		}
	}

private:
	bool fReady = false;
};

class DemoWindow : public BWindow {
public:
	DemoWindow()
		: BWindow(BRect(100, 100, 500, 300), "ControlsDemo", B_TITLED_WINDOW, 0)
	{
		BMenuBar* bar = new BMenuBar(BRect(0, 0, 400, 20), "Menu Bar");
		BMenu* file = new BMenu("File");
		file->AddItem(new BMenuItem("Open...", new BMessage(kOpen), 'O', 0));
		file->AddItem(new BMenuItem("Quit", new BMessage(kQuit), 'Q', 0));
		BMenu* edit = new BMenu("Edit");
		edit->AddItem(new BMenuItem("Can't Undo", nullptr));
		bar->AddItem(file);
		bar->AddItem(edit);
		AddChild(bar);

		BStringView* label = new BStringView(BRect(10, 30, 200, 45), "label", "Name:");
		label->SetFont(be_bold_font);
		AddChild(label);
		AddChild(new ReportingField(BRect(10, 50, 200, 64)));

		BMenuBar* field = new BMenuBar(BRect(10, 80, 60, 97), "Form Menu");
		BPopUpMenu* forms = new BPopUpMenu("Form", false, true);
		forms->AddItem(new BMenuItem("Alpha", new BMessage(kAlpha)));
		forms->AddItem(new BMenuItem("Beta", new BMessage(kBeta)));
		field->AddItem(forms);
		AddChild(field);
		fForms = field;

		BButton* ok = new BButton(BRect(300, 150, 370, 180), "OKButton", "OK", new BMessage(kOk));
		AddChild(ok);
		ok->MakeDefault(true);
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case kReady:
				Say("ready");
				break;
			case kOpen:
				Say("menu open");
				break;
			case kQuit:
				Say("menu quit");
				be_app->PostMessage(B_QUIT_REQUESTED);
				break;
			case kOk:
				Say("button ok");
				break;
			case kAlpha:
			case kBeta:
				Say(std::string("form ") + fForms->ItemAt(0)->Label());
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

	bool QuitRequested() override
	{
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}

private:
	BMenuBar* fForms;
};

} // namespace

int main()
{
	BApplication app("application/x-vnd.wexla-controls-demo");
	(new DemoWindow)->Show();
	app.Run();
	return 0;
}
