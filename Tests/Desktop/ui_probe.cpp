// A small program of the platform's classes for the desktop tests: a window
// with one coloured view that reports on stdout what reaches it.
//   ready                  the window is on screen
//   down X Y               MouseDown in the view's coordinates
//   key TEXT               KeyDown (special keys as <0xNN>)
//   resized W H            the view's FrameResized
//   shortcut q             Ctrl+Q
//   copied                 Ctrl+C put "wexla-clip" on the clipboard
//   clipboard TEXT         Ctrl+K read the clipboard's text

#include <Application.h>
#include <Clipboard.h>
#include <View.h>
#include <Window.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum : uint32 { kQuitShortcut = 'quit', kCopy = 'copy', kRead = 'read' };

void Say(const std::string& line)
{
	std::printf("%s\n", line.c_str());
	std::fflush(stdout);
}

class ProbeView : public BView {
public:
	ProbeView(BRect frame)
		: BView(frame, "probe", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE)
	{
		SetViewColor(255, 0, 0);
	}
	void AttachedToWindow() override { MakeFocus(true); }
	void Draw(BRect) override
	{
		SetHighColor(0, 0, 255);
		FillRect(BRect(0, 0, 9, 9));
		if (!fReady) {
			fReady = true;
			Window()->PostMessage('redy');
		}
	}
	void MouseDown(BPoint where) override
	{
		Say("down " + std::to_string((int)where.x) + " " + std::to_string((int)where.y));
	}
	void KeyDown(const char* bytes, int32 numBytes) override
	{
		std::string text;
		for (int32 i = 0; i < numBytes; i++) {
			unsigned char c = (unsigned char)bytes[i];
			if (c < 0x20 || c == 0x7f) {
				char code[8];
				std::snprintf(code, sizeof code, "<0x%02x>", c);
				text += code;
			} else {
				text += (char)c;
			}
		}
		Say("key " + text);
	}
	void FrameResized(float width, float height) override
	{
		Say("resized " + std::to_string((int)width) + " " + std::to_string((int)height));
	}

private:
	bool fReady = false;
};

class ProbeWindow : public BWindow {
public:
	ProbeWindow() : BWindow(BRect(100, 100, 499, 399), "UiProbe", B_TITLED_WINDOW, 0)
	{
		AddChild(new ProbeView(BRect(20, 30, 219, 229)));
		AddShortcut('Q', B_COMMAND_KEY, new BMessage(kQuitShortcut));
		AddShortcut('C', B_COMMAND_KEY, new BMessage(kCopy));
		AddShortcut('K', B_COMMAND_KEY, new BMessage(kRead));
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case 'redy':
				Say("ready");
				break;
			case kQuitShortcut:
				Say("shortcut q");
				be_app->PostMessage(B_QUIT_REQUESTED);
				break;
			case kCopy:
				Copy();
				break;
			case kRead:
				Read();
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
	void Copy()
	{
		const char text[] = "wexla-clip";
		be_clipboard->Lock();
		be_clipboard->Clear();
		be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, text, (ssize_t)std::strlen(text));
		be_clipboard->Commit();
		be_clipboard->Unlock();
		Say("copied");
	}

	void Read()
	{
		be_clipboard->Lock();
		const void* data = nullptr;
		ssize_t length = 0;
		std::string text = "<none>";
		if (be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &data, &length) == B_OK)
			text.assign(static_cast<const char*>(data), (size_t)length);
		be_clipboard->Unlock();
		Say("clipboard " + text);
	}
};

} // namespace

int main()
{
	BApplication app("application/x-vnd.wexla-probe");
	(new ProbeWindow)->Show();
	app.Run();
	return 0;
}
