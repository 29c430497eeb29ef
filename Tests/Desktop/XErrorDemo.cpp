// A program of the platform's classes that meets an X error once its window
// is on screen: it asks its own X connection to destroy a window that does
// not exist. Xlib's own handler would end the process with status 1; the
// platform's tells the error and the program goes on.
//   ready        the window is on screen
//   survived     the failed request was answered and the program goes on

#include <Application.h>
#include <View.h>
#include <Window.h>

#include <X11/Xlib.h>

#include <cstdio>

namespace {

void Say(const char* line)
{
	std::printf("%s\n", line);
	std::fflush(stdout);
}

class ReadyView : public BView {
public:
	ReadyView(BRect frame) : BView(frame, "ready", B_FOLLOW_ALL_SIDES, B_WILL_DRAW) {}
	void Draw(BRect) override
	{
		if (!fReady) {
			fReady = true;
			Window()->PostMessage('redy');
		}
	}

private:
	bool fReady = false;
};

// A resource id no client is given: the server answers BadWindow.
void DestroyMissingWindow()
{
	Display* display = XOpenDisplay(nullptr);
	if (display == nullptr) {
		Say("no display");
		return;
	}
	XDestroyWindow(display, (Window)1);
	XSync(display, False);
	XCloseDisplay(display);
}

class ErrorWindow : public BWindow {
public:
	ErrorWindow() : BWindow(BRect(100, 100, 299, 199), "XErrorDemo", B_TITLED_WINDOW, 0)
	{
		AddChild(new ReadyView(Bounds()));
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != 'redy') {
			BWindow::MessageReceived(message);
			return;
		}
		Say("ready");
		DestroyMissingWindow();
		Say("survived");
		be_app->PostMessage(B_QUIT_REQUESTED);
	}
};

} // namespace

int main()
{
	BApplication app("application/x-vnd.wexla-xerror");
	(new ErrorWindow)->Show();
	app.Run();
	return 0;
}
