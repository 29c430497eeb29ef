// Input: the display's messages reach the window's views here. Mouse
// messages go to the deepest view under the pointer, or to the view that
// holds the pointer while a button is down, and wheel turns to the view
// under the pointer; keys go through the shortcuts and the default button
// to the focus view. A window the display could not make hears of it here
// too.

#include <Alert.h>
#include <Button.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include "interface/MenuPrivate.h"
#include "interface/TextViewData.h"
#include "interface/ViewData.h"
#include "interface/WindowData.h"
#include "interface/WindowInternal.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Windows that want to hear of presses in other windows (open menus).
class OutsidePressRegistry {
public:
	// Drops any entry the window already has before adding one, so repeated calls leave one entry
	// at most; with listening false the window is just taken off.
	void Set(BWindow* window, bool listening)
	{
		std::lock_guard<std::mutex> hold(fLock);
		fEntries.erase(std::remove_if(fEntries.begin(), fEntries.end(),
			[&](const Entry& e) { return e.window == window; }), fEntries.end());
		if (listening)
			fEntries.push_back(Entry{window, window->Internal()->port});
	}

	// Answers how many windows were told.
	int32 NotifyAllBut(BWindow* window)
	{
		std::lock_guard<std::mutex> hold(fLock);
		int32 told = 0;
		for (const Entry& entry : fEntries) {
			// A failed post is not counted, so a press is not swallowed for a window that never
			// got the message.
			if (entry.window != window && entry.port->Post(display::kMsgPressedElsewhere))
				told++;
		}
		return told;
	}

private:
	struct Entry {
		// Only compared, never followed, because the entry may be read on another window's thread.
		BWindow* window;
		// Shared ownership keeps the port usable while a notification posts to it.
		std::shared_ptr<display::WindowPort> port;
	};
	std::mutex fLock;
	std::vector<Entry> fEntries;
};

// Never destroyed: windows may still be ending while the process exits.
OutsidePressRegistry& Registry()
{
	static OutsidePressRegistry* registry = new OutsidePressRegistry;
	return *registry;
}

// Subtracts the view's corner in the window: the window point (120, 80) in a view that starts at
// (100, 50) becomes (20, 30).
BPoint InView(BView* view, BPoint windowPoint)
{
	return windowPoint - interface::WindowFrameOf(view).LeftTop();
}

// Adds each parent before its children, which gives the order that NavigateFocus steps through. A
// hidden child is left out with everything below it, and the starting view itself is never added.
void CollectNavigable(BView* view, std::vector<BView*>& views)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (child->Internal()->hidden)
			continue;
		if ((child->Flags() & B_NAVIGABLE) != 0)
			views.push_back(child);
		CollectNavigable(child, views);
	}
}

// A null target means the window itself. A handler that belongs to no looper gets nothing.
void PostTo(BWindow* window, BMessage* message, BHandler* target)
{
	if (target == nullptr) {
		window->PostMessage(message);
	} else if (BLooper* looper = dynamic_cast<BLooper*>(target)) {
		looper->PostMessage(message);
	} else if (BLooper* looper = target->Looper()) {
		looper->PostMessage(message, target);
	}
}

// The first match in list order wins, and the answer tells HandleKey whether the key is used up.
bool RunShortcut(BWindow* window, uint32 key, uint32 modifiers)
{
	const uint32 kChecked = B_SHIFT_KEY | B_OPTION_KEY;
	for (Shortcut& shortcut : window->Internal()->shortcuts) {
		if (!interface::SameKey(shortcut.key, key))
			continue;
		// The Shift and Option a shortcut asks for must be held, but extra ones do not rule it
		// out: a shortcut on S without Shift also matches when Shift is down.
		if ((shortcut.modifiers & kChecked & ~modifiers) != 0)
			continue;
		PostTo(window, shortcut.message.get(), shortcut.target);
		return true;
	}
	return false;
}

// Offers the key in a fixed order and stops at the first taker: shortcut, open menu, editing key
// of a focused text view, default button, then the focus view.
void HandleKey(BWindow* window, BMessage* message)
{
	BWindow::Data* data = window->Internal();
	const char* bytes = nullptr;
	int32 modifiers = 0;
	if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr || bytes[0] == '\0')
		return;
	message->FindInt32("modifiers", &modifiers);
	data->modifiers = (uint32)modifiers;
	int32 length = (int32)std::strlen(bytes);
	// Only one-byte keys can be shortcuts. The cast to uint8 keeps a byte above 127 from turning
	// into a huge value by sign extension.
	if ((modifiers & B_COMMAND_KEY) != 0 && length == 1
		&& RunShortcut(window, (uint8)bytes[0], (uint32)modifiers)) {
		// The shortcut's message is already posted; Escape then closes the menu.
		if (data->openMenu != nullptr)
			SendMenuKey(data->openMenu, "\x1b");
		return;
	}
	if (data->openMenu != nullptr) {
		SendMenuKey(data->openMenu, bytes);
		return;
	}
	// The cast gives null when there is no focus view, so that case falls through as well.
	if (auto* text = dynamic_cast<BTextView*>(data->focus);
		text != nullptr && interface::TextViewEditingKey(text, bytes, (uint32)modifiers))
		return;
	BView* defaultButton = interface::DefaultButtonView(window);
	// A hidden default button leaves Enter to the focus view.
	if (defaultButton != nullptr && length == 1 && bytes[0] == B_ENTER
		&& !defaultButton->IsHidden()) {
		defaultButton->KeyDown(bytes, 1);
		return;
	}
	BView* target = data->focus != nullptr ? data->focus : data->top.get();
	// Raised only around this call, so IsHandlingKey answers false while a menu or the default
	// button gets the key.
	data->handlingKey = true;
	target->KeyDown(bytes, length);
	data->handlingKey = false;
}

// Modifiers or clicks that the message lacks keep their earlier values in the window's data.
void ReadMouse(BWindow* window, BMessage* message, BPoint* where)
{
	BWindow::Data* data = window->Internal();
	int32 modifiers = 0;
	int32 clicks = 1;
	message->FindPoint("where", where);
	if (message->FindInt32("modifiers", &modifiers) == B_OK)
		data->modifiers = (uint32)modifiers;
	if (message->FindInt32("clicks", &clicks) == B_OK)
		data->clicks = clicks;
}

// A press that closes an open menu: one in this window off the menu itself,
// or one anywhere while a menu of another window is open. The menu takes it.
bool PressClosesMenu(BWindow* window, BPoint where, int32 menusTold)
{
	BWindow::Data* data = window->Internal();
	// With no menu open here, the press is taken only if some listening window was told of it.
	if (data->openMenu == nullptr)
		return menusTold > 0;
	if (interface::ViewAt(data->top.get(), where) == data->openMenu)
		return false;
	SendMenuKey(data->openMenu, "\x1b");
	return true;
}

void HandleMouseDown(BWindow* window, BMessage* message)
{
	BWindow::Data* data = window->Internal();
	BPoint where;
	ReadMouse(window, message, &where);
	// Other windows are told of every press, even one that an explicit capture will receive.
	int32 menusTold = Registry().NotifyAllBut(window);
	data->pressClosedMenu = false;
	// An explicit capture skips the menu check, so the capturing view gets the press even off the
	// menu.
	if (!data->explicitCapture && PressClosesMenu(window, where, menusTold)) {
		data->pressClosedMenu = true;
		return;
	}
	if (!data->explicitCapture) {
		BView* view = interface::ViewAt(data->top.get(), where);
		// Captured before the focus changes; the capture is read again below because MakeFocus can
		// run view code that alters it.
		data->capture = view;
		if ((view->Flags() & B_NAVIGABLE) != 0 && !view->IsFocus())
			view->MakeFocus(true);
	}
	if (BView* view = data->capture)
		view->MouseDown(InView(view, where));
}

void HandleMouseMoved(BWindow* window, BMessage* message)
{
	BWindow::Data* data = window->Internal();
	BPoint where;
	ReadMouse(window, message, &where);
	// The pointer's moves stay hidden from the views until the button that closed the menu is
	// released.
	if (data->pressClosedMenu)
		return;
	if (BView* view = data->capture) {
		BPoint local = InView(view, where);
		// A captured view hears only inside or outside. The hover view is left alone meanwhile, so
		// the first move after the capture ends sends the exit and enter that are due.
		view->MouseMoved(local, view->Bounds().Contains(local) ? B_INSIDE_VIEW : B_OUTSIDE_VIEW,
			nullptr);
		return;
	}
	BView* view = interface::ViewAt(data->top.get(), where);
	if (view != data->hover) {
		if (BView* previous = data->hover) {
			// Cleared before the call, so the old view is no longer on record as hovered while its
			// own code runs.
			data->hover = nullptr;
			previous->MouseMoved(InView(previous, where), B_EXITED_VIEW, nullptr);
		}
		data->hover = view;
		view->MouseMoved(InView(view, where), B_ENTERED_VIEW, nullptr);
	} else {
		view->MouseMoved(InView(view, where), B_INSIDE_VIEW, nullptr);
	}
}

void HandleMouseUp(BWindow* window, BMessage* message)
{
	BWindow::Data* data = window->Internal();
	BPoint where;
	ReadMouse(window, message, &where);
	// The release belongs to the press that closed the menu, so it is swallowed too and ends that
	// state.
	if (data->pressClosedMenu) {
		data->pressClosedMenu = false;
		return;
	}
	BView* view = data->capture != nullptr ? data->capture
		: interface::ViewAt(data->top.get(), where);
	// Cleared before MouseUp runs, so a capture that the view sets inside MouseUp survives. The
	// view was read beforehand for the same reason.
	if (!data->explicitCapture)
		data->capture = nullptr;
	view->MouseUp(InView(view, where));
}

// The turns added up since the last wheel message go to the view under the
// pointer.
void HandleWheel(BWindow* window)
{
	BWindow::Data* data = window->Internal();
	BPoint where;
	float deltaX, deltaY;
	// Turns that cancel out, or that an earlier message already took, send nothing.
	if (!data->port->TakeWheel(&where, &deltaX, &deltaY) || (deltaX == 0 && deltaY == 0))
		return;
	BView* view = interface::ViewAt(data->top.get(), where);
	BMessage wheel(B_MOUSE_WHEEL_CHANGED);
	wheel.AddFloat("be:wheel_delta_x", deltaX);
	wheel.AddFloat("be:wheel_delta_y", deltaY);
	wheel.AddPoint("be:view_where", InView(view, where));
	view->MessageReceived(&wheel);
}

void HandleActivated(BWindow* window, BMessage* message)
{
	BWindow::Data* data = window->Internal();
	bool active = false;
	message->FindBool("active", &active);
	// A repeated report of the same state is dropped, so windows and views hear only of changes.
	if (active == data->active)
		return;
	data->active = active;
	window->WindowActivated(active);
	// The whole tree, hidden views included, is listed before any view is called, so a view that
	// adds children in its hook does not disturb the walk.
	std::vector<BView*> views;
	std::vector<BView*> pending{data->top.get()};
	while (!pending.empty()) {
		BView* view = pending.back();
		pending.pop_back();
		views.push_back(view);
		for (int32 i = 0; i < view->CountChildren(); i++)
			pending.push_back(view->ChildAt(i));
	}
	for (BView* view : views)
		view->WindowActivated(active);
	// Losing activation counts as a press elsewhere, which lets an open popup close.
	if (!active && data->outsidePress)
		data->outsidePress();
}

void HandleFrameChanged(BWindow* window)
{
	// The frame comes from the port at this moment, not from the message, and one the window
	// already has is not applied again.
	BRect frame = window->Internal()->port->UserFrame();
	if (frame != window->Frame())
		interface::ApplyFrame(window, frame);
}

// The display could not make the window: the user is told (unless the
// window is itself an alert), and the window closes as its close box would
// close it, so that it releases what it holds.
void HandleRefused(BWindow* window, BMessage* message)
{
	const char* reason = "";
	message->FindString("reason", &reason);
	// An alert about a refused alert could be refused in turn, without end.
	if (dynamic_cast<BAlert*>(window) == nullptr) {
		std::string text = std::string("The display cannot show the window \"") + window->Title()
			+ "\": " + reason + ".";
		BAlert* alert = new BAlert("window error", text.c_str(), "OK", nullptr, nullptr,
			B_WIDTH_AS_USUAL, B_INFO_ALERT);
		alert->Go();
	}
	// Posted rather than called, so closing runs as a later message of its own.
	window->PostMessage(B_QUIT_REQUESTED);
}

} // namespace

namespace interface {

// Answers true when the message was a display message and is used up, false when the caller still
// has to deal with it.
bool HandleDisplayMessage(BWindow* window, BMessage* message)
{
	BWindow::Data* data = window->Internal();
	// The handlers follow the top view without checking it, so a window that has none handles
	// nothing here.
	if (data->top == nullptr)
		return false;
	switch (message->what) {
		case display::kMsgUpdate:
			// Cleared before drawing, so a change made during the update can post a new one.
			data->updatePosted = false;
			UpdateWindow(window);
			return true;
		case display::kMsgSync: {
			int64 token = 0;
			message->FindInt64("token", &token);
			// Drawing comes first: the token may be reported only once the window is up to date.
			UpdateWindow(window);
			data->port->SyncReached(token);
			return true;
		}
		case display::kMsgMouseDown:
			HandleMouseDown(window, message);
			return true;
		case display::kMsgMouseMoved:
			HandleMouseMoved(window, message);
			return true;
		case display::kMsgMouseUp:
			HandleMouseUp(window, message);
			return true;
		case display::kMsgMouseWheel:
			HandleWheel(window);
			return true;
		case display::kMsgKeyDown:
			HandleKey(window, message);
			return true;
		case display::kMsgFrameChanged:
			HandleFrameChanged(window);
			return true;
		case display::kMsgActivated:
			HandleActivated(window, message);
			return true;
		case display::kMsgFlashOver:
			EndFlashes(window);
			return true;
		case display::kMsgPressedElsewhere:
			// The message was posted from another window's thread, and the handler may have been
			// removed since.
			if (data->outsidePress)
				data->outsidePress();
			return true;
		case display::kMsgRefused:
			HandleRefused(window, message);
			return true;
		default:
			return false;
	}
}

// ASCII letters match whatever their case, so 83 (S) equals 115 (s). Larger values must be equal,
// which also keeps tolower within the range it accepts.
bool SameKey(uint32 a, uint32 b)
{
	if (a < 128 && b < 128)
		return std::tolower((int)a) == std::tolower((int)b);
	return a == b;
}

// Walks down from the top, turning the point into each child's coordinates, until no visible child
// contains it. The answer is never null: a point outside every child, or outside the top itself,
// gives the top.
BView* ViewAt(BView* top, BPoint point)
{
	BView* view = top;
	BPoint local = point - top->Frame().LeftTop();
	for (;;) {
		BView* hit = nullptr;
		// Later children lie above earlier ones.
		for (int32 i = view->CountChildren() - 1; i >= 0; i--) {
			BView* child = view->ChildAt(i);
			if (!child->Internal()->hidden && child->Frame().Contains(local)) {
				hit = child;
				break;
			}
		}
		if (hit == nullptr)
			return view;
		local = hit->ConvertFromParent(local);
		view = hit;
	}
}

void SetCapture(BWindow* window, BView* view)
{
	BWindow::Data* data = window->Internal();
	data->capture = view;
	// The flag keeps HandleMouseDown from replacing the capture and HandleMouseUp from ending it.
	data->explicitCapture = view != nullptr;
}

void ReleaseCapture(BWindow* window)
{
	SetCapture(window, nullptr);
}

// Also answers the capture that a plain press sets by itself.
BView* Capture(const BWindow* window)
{
	return window->Internal()->capture;
}

void SetOutsidePressHandler(BWindow* window, std::function<void()> handler)
{
	window->Internal()->outsidePress = std::move(handler);
	// An empty function takes the window off the registry, so presses elsewhere are no longer
	// posted to it.
	Registry().Set(window, window->Internal()->outsidePress != nullptr);
}

// The pointer is not owned. It must be reset before the menu goes away, because key and press
// handling follow it.
void SetOpenMenu(BWindow* window, BView* menu)
{
	window->Internal()->openMenu = menu;
}

BView* OpenMenu(const BWindow* window)
{
	return window->Internal()->openMenu;
}

uint32 CurrentModifiers(const BWindow* window)
{
	return window->Internal()->modifiers;
}

bool IsHandlingKey(const BWindow* window)
{
	return window->Internal()->handlingKey;
}

int32 CurrentClicks(const BWindow* window)
{
	return window->Internal()->clicks;
}

void NavigateFocus(BWindow* window, bool backwards)
{
	std::vector<BView*> views;
	CollectNavigable(window->Internal()->top.get(), views);
	if (views.empty())
		return;
	auto at = std::find(views.begin(), views.end(), window->Internal()->focus);
	size_t count = views.size();
	size_t next;
	// The focus is missing or not in the list, for example because its view is hidden: start at
	// the matching end.
	if (at == views.end())
		next = backwards ? count - 1 : 0;
	else {
		size_t index = (size_t)(at - views.begin());
		// Adding count first keeps the unsigned index from dropping below zero: with 3 views,
		// backwards from 0 gives (0 + 3 - 1) % 3 = 2, and forwards from 2 gives 0.
		next = backwards ? (index + count - 1) % count : (index + 1) % count;
	}
	views[next]->MakeFocus(true);
}

BView* DefaultButtonView(const BWindow* window)
{
	BButton* button = window->Internal()->defaultButton;
	return button != nullptr ? static_cast<BView*>(button) : nullptr;
}

} // namespace interface
