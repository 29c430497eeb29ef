// The view tree, geometry, flags and hooks.

#include <View.h>
#include <Window.h>

#include "interface/ViewData.h"
#include "interface/WindowData.h"
#include "interface/WindowInternal.h"

#include <algorithm>
#include <cstring>

namespace {

// Keeps the tree of views and their geometry, focus and visibility. Each view stores its frame in
// its parent's coordinates, and WindowFrameOf() adds up the parents' origins where window
// coordinates are needed. AddChild() and RemoveChild() change the tree and, inside a window,
// attach or detach the whole subtree. Moves and resizes invalidate the old area before the change
// and the new one after it. The name search goes depth first and tests a child before its
// descendants.
BView* FindByName(const BView* view, const char* name)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (child->Name() != nullptr && std::strcmp(child->Name(), name) == 0)
			return child;
		if (BView* found = FindByName(child, name))
			return found;
	}
	return nullptr;
}

} // namespace

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
	: BHandler(name), fData(std::make_unique<Data>())
{
	fData->frame = frame;
	fData->resizingMode = resizingMode;
	fData->flags = flags;
	fData->viewColor = ui_color(B_PANEL_BACKGROUND_COLOR);
	fData->highColor = make_color(0, 0, 0);
	fData->lowColor = fData->viewColor;
	fData->font = *be_plain_font;
}

BView::~BView()
{
	if (fData->window != nullptr)
		interface::ForgetView(fData->window, this);
	if (fData->parent != nullptr) {
		// Leaves the parent's list, so that the parent does not delete this view a second time.
		auto& siblings = fData->parent->fData->children;
		siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
	}
	// A view owns the children it still has. The list is swapped out and each parent pointer
	// cleared before the delete, because a child's destructor would otherwise erase itself from
	// the list being walked.
	std::vector<BView*> children;
	children.swap(fData->children);
	for (BView* child : children) {
		child->fData->parent = nullptr;
		delete child;
	}
}

void BView::AttachedToWindow() {}
void BView::AllAttached() {}
void BView::DetachedFromWindow() {}
void BView::Draw(BRect) {}
void BView::MouseDown(BPoint) {}
void BView::MouseUp(BPoint) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::KeyUp(const char*, int32) {}
void BView::FrameMoved(BPoint) {}
void BView::FrameResized(float, float) {}
void BView::WindowActivated(bool) {}

void BView::KeyDown(const char* bytes, int32 numBytes)
{
	BWindow* window = Window();
	// Tab moves the focus, with Shift in the other direction; other keys end here without effect.
	if (window != nullptr && numBytes == 1 && bytes[0] == B_TAB)
		interface::NavigateFocus(window,
			(interface::CurrentModifiers(window) & B_SHIFT_KEY) != 0);
}

void BView::MakeFocus(bool focus)
{
	BWindow* window = Window();
	if (window == nullptr)
		return;
	BWindow::Data* w = window->Internal();
	if (focus) {
		if (w->focus == this)
			return;
		BView* previous = w->focus;
		// Stored before the old view is told: its MakeFocus(false) then finds that it is no longer
		// the focus and leaves the new pointer alone.
		w->focus = this;
		if (previous != nullptr)
			previous->MakeFocus(false);
		Invalidate();
	} else if (w->focus == this) {
		w->focus = nullptr;
		Invalidate();
	}
}

void BView::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

void BView::AddChild(BView* child, BView* before)
{
	// A view that already has a parent is not moved; it must be removed there first.
	if (child == nullptr || child->fData->parent != nullptr || child == this)
		return;
	auto& children = fData->children;
	// When before is null or not a child here, find() returns the end and the new child goes last.
	auto at = std::find(children.begin(), children.end(), before);
	children.insert(at, child);
	child->fData->parent = this;
	// The child is linked to its parent before it is attached, since attach hooks may use
	// Parent(), as BStringView does to take over its colour.
	if (fData->window != nullptr) {
		child->AttachTree(fData->window);
		child->AllAttachedTree();
		child->Invalidate();
	}
}

bool BView::RemoveChild(BView* child)
{
	if (child == nullptr || child->fData->parent != this)
		return false;
	if (fData->window != nullptr) {
		// Must run while the parent link still stands, because the window frame is added up
		// through the parents.
		interface::InvalidateWindow(fData->window, interface::WindowFrameOf(child));
		child->DetachTree();
	}
	auto& children = fData->children;
	children.erase(std::remove(children.begin(), children.end(), child), children.end());
	// The child is not deleted; from here on it is the caller's to delete or add elsewhere.
	child->fData->parent = nullptr;
	return true;
}

bool BView::RemoveSelf()
{
	return fData->parent != nullptr && fData->parent->RemoveChild(this);
}

int32 BView::CountChildren() const
{
	return (int32)fData->children.size();
}

BView* BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return nullptr;
	return fData->children[index];
}

BView* BView::Parent() const
{
	return fData->parent;
}

BWindow* BView::Window() const
{
	return fData->window;
}

BView* BView::FindView(const char* name) const
{
	if (name == nullptr)
		return nullptr;
	if (Name() != nullptr && std::strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	return FindByName(this, name);
}

// Attaching: parents get AttachedToWindow before their children, and
// AllAttached comes after the whole subtree is attached, children first.
void BView::AttachTree(BWindow* window)
{
	// Set before the hook runs, so that Window() already works in AttachedToWindow().
	fData->window = window;
	SetLooper(window);
	AttachedToWindow();
	for (BView* child : fData->children)
		child->AttachTree(window);
}

void BView::AllAttachedTree()
{
	for (BView* child : fData->children)
		child->AllAttachedTree();
	AllAttached();
}

void BView::DetachTree()
{
	for (BView* child : fData->children)
		child->DetachTree();
	// The hook runs after the children are detached but while the window is still set, so it can
	// still reach Window().
	DetachedFromWindow();
	interface::ForgetView(fData->window, this);
	fData->window = nullptr;
	SetLooper(nullptr);
}

// Geometry.

BRect BView::Frame() const
{
	return fData->frame;
}

BRect BView::Bounds() const
{
	// The same size with its origin at 0: a frame from (10, 20) to (110, 50) gives bounds from (0,
	// 0) to (100, 30).
	return BRect(0, 0, fData->frame.Width(), fData->frame.Height());
}

void BView::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}

void BView::MoveTo(float x, float y)
{
	BRect& frame = fData->frame;
	if (frame.left == x && frame.top == y)
		return;
	if (fData->window != nullptr)
		interface::InvalidateWindow(fData->window, interface::WindowFrameOf(this));
	frame.OffsetTo(x, y);
	Invalidate();
	if (fData->window != nullptr && (fData->flags & B_FRAME_EVENTS) != 0)
		FrameMoved(frame.LeftTop());
}

void BView::MoveBy(float dx, float dy)
{
	MoveTo(fData->frame.left + dx, fData->frame.top + dy);
}

void BView::ResizeTo(float width, float height)
{
	BRect& frame = fData->frame;
	// The change in size, which the children's layout works from: going from width 100 to 130
	// gives 30.
	float dx = width - frame.Width();
	float dy = height - frame.Height();
	if (dx == 0 && dy == 0)
		return;
	if (fData->window != nullptr)
		interface::InvalidateWindow(fData->window, interface::WindowFrameOf(this));
	frame.right = frame.left + width;
	frame.bottom = frame.top + height;
	interface::LayOutChildren(this, dx, dy);
	Invalidate();
	// The hook comes last, when the frame and the children's layout are already updated, and only
	// in a window and for views that asked for frame events.
	if (fData->window != nullptr && (fData->flags & B_FRAME_EVENTS) != 0)
		FrameResized(width, height);
}

void BView::ResizeBy(float dx, float dy)
{
	ResizeTo(fData->frame.Width() + dx, fData->frame.Height() + dy);
}

BPoint BView::ConvertToParent(BPoint point) const
{
	return point + fData->frame.LeftTop();
}

BPoint BView::ConvertFromParent(BPoint point) const
{
	return point - fData->frame.LeftTop();
}

BPoint BView::ConvertToScreen(BPoint point) const
{
	// Without a window the result is relative to the topmost parent's surroundings instead of the
	// screen.
	BPoint windowPoint = point + interface::WindowFrameOf(this).LeftTop();
	if (fData->window == nullptr)
		return windowPoint;
	return windowPoint + fData->window->Frame().LeftTop();
}

BRect BView::ConvertToScreen(BRect rect) const
{
	// The conversion is a pure shift, so the screen position of the view's origin is all that a
	// rectangle needs.
	BPoint offset = ConvertToScreen(BPoint(0, 0));
	return rect.OffsetByCopy(offset.x, offset.y);
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
	return point - ConvertToScreen(BPoint(0, 0));
}

BRect BView::ConvertFromScreen(BRect rect) const
{
	BPoint offset = ConvertToScreen(BPoint(0, 0));
	return rect.OffsetByCopy(-offset.x, -offset.y);
}

uint32 BView::Flags() const
{
	return fData->flags;
}

void BView::SetFlags(uint32 flags)
{
	fData->flags = flags;
}

uint32 BView::ResizingMode() const
{
	return fData->resizingMode;
}

void BView::SetResizingMode(uint32 mode)
{
	fData->resizingMode = mode;
}

void BView::Hide()
{
	if (fData->hidden)
		return;
	if (fData->window != nullptr)
		interface::InvalidateWindow(fData->window, interface::WindowFrameOf(this));
	fData->hidden = true;
}

void BView::Show()
{
	if (!fData->hidden)
		return;
	fData->hidden = false;
	Invalidate();
}

bool BView::IsHidden() const
{
	// A hidden ancestor hides the view as well, so after Show() this can still be true.
	for (const BView* view = this; view != nullptr; view = view->fData->parent)
		if (view->fData->hidden)
			return true;
	return false;
}

bool BView::IsFocus() const
{
	return fData->window != nullptr && fData->window->Internal()->focus == this;
}

void BView::Invalidate()
{
	Invalidate(Bounds());
}

void BView::Invalidate(BRect rect)
{
	if (fData->window == nullptr)
		return;
	BRect frame = interface::WindowFrameOf(this);
	// Shifts to window coordinates and clips to the view's own frame. For a view at (10, 20) of
	// size 100 by 30, the rectangle (90, 0) to (150, 10) becomes (100, 20) to (110, 30).
	interface::InvalidateWindow(fData->window,
		rect.OffsetByCopy(frame.left, frame.top) & frame);
}

void BView::GetMouse(BPoint* location, uint32* buttons, bool)
{
	BPoint where;
	uint32 pressed = 0;
	if (fData->window != nullptr && fData->window->Internal()->port)
		fData->window->Internal()->port->GetPointer(&where, &pressed);
	// Either pointer may be null if the caller does not want that value. Without a window or port
	// no button is reported as pressed.
	if (location != nullptr)
		*location = where - interface::WindowFrameOf(this).LeftTop();
	if (buttons != nullptr)
		*buttons = pressed;
}

namespace interface {

BRect WindowFrameOf(const BView* view)
{
	// Only the position changes on the way up, not the size: a view at (5, 5) in a parent at (10,
	// 20) ends at (15, 25).
	BRect frame = view->Frame();
	for (const BView* parent = view->Parent(); parent != nullptr; parent = parent->Parent())
		frame.OffsetBy(parent->Frame().LeftTop());
	return frame;
}

} // namespace interface
