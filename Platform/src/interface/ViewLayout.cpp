// Resizing modes: when a view's size changes, each edge of each child
// follows the parent edge its resizing mode names, keeping its distance
// from it. An edge code of 0 takes the natural default: left and top edges
// stay put, right and bottom edges keep the child's width and height.

#include <View.h>

#include "interface/ViewData.h"
#include "interface/WindowData.h"

#include <vector>

namespace {

enum EdgeCode : uint32 { kNone = 0, kTop = 1, kLeft = 2, kBottom = 3, kRight = 4 };

struct Change {
	BView* view;
	bool moved;
	bool resized;
};

// New position of one edge: it moves with the parent's far edge when its
// code names that edge, and stays otherwise.
float FollowEdge(float edge, uint32 code, uint32 farEdge, float delta)
{
	return code == farEdge ? edge + delta : edge;
}

BRect FollowParent(BRect frame, uint32 mode, float dx, float dy)
{
	uint32 top = (mode >> 12) & 0xf;
	uint32 left = (mode >> 8) & 0xf;
	uint32 bottom = (mode >> 4) & 0xf;
	uint32 right = mode & 0xf;
	BRect result;
	result.left = FollowEdge(frame.left, left, kRight, dx);
	result.top = FollowEdge(frame.top, top, kBottom, dy);
	result.right = right == kNone ? result.left + frame.Width()
		: FollowEdge(frame.right, right, kRight, dx);
	result.bottom = bottom == kNone ? result.top + frame.Height()
		: FollowEdge(frame.bottom, bottom, kBottom, dy);
	return result;
}

void LayOut(BView* view, float dx, float dy, std::vector<Change>& changes)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		BRect& frame = child->Internal()->frame;
		BRect moved = FollowParent(frame, child->ResizingMode(), dx, dy);
		if (moved == frame)
			continue;
		float cdx = moved.Width() - frame.Width();
		float cdy = moved.Height() - frame.Height();
		Change change{child, moved.LeftTop() != frame.LeftTop(), cdx != 0 || cdy != 0};
		frame = moved;
		if (change.resized)
			LayOut(child, cdx, cdy, changes);
		changes.push_back(change);
	}
}

} // namespace

namespace interface {

void LayOutChildren(BView* view, float dx, float dy)
{
	std::vector<Change> changes;
	LayOut(view, dx, dy, changes);
	if (view->Window() == nullptr)
		return;
	// The hooks run once the whole tree has its new geometry.
	for (const Change& change : changes) {
		if ((change.view->Flags() & B_FRAME_EVENTS) == 0)
			continue;
		if (change.moved)
			change.view->FrameMoved(change.view->Frame().LeftTop());
		if (change.resized)
			change.view->FrameResized(change.view->Frame().Width(),
				change.view->Frame().Height());
	}
}

} // namespace interface
