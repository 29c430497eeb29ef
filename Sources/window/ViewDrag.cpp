// The mouse in the fractal view with the primary or secondary button: a
// press that moves by more than kDragPixels drags the picture with the
// pointer and pans by its movement on release; one that does not recentres
// on the pressed point, as the click always has, once it is released. Only
// the release tells a click from a drag, so the click's recentring waits
// for it. Also where every gesture ends.

#include <Fractal.h>

#include <Bitmap.h>

#include "ViewGesture.h"

#include <cmath>

BPoint DragOffset(const ViewGesture* gesture)
{
	return BPoint(std::round(gesture->pointer.x - gesture->pressed.x),
		std::round(gesture->pointer.y - gesture->pressed.y));
}

bool PointerMovedFar(const ViewGesture* gesture)
{
	return std::fabs(gesture->pointer.x - gesture->pressed.x) > FractalView::kDragPixels
		|| std::fabs(gesture->pointer.y - gesture->pressed.y) > FractalView::kDragPixels;
}

void FractalView::BeginPress(BPoint point)
{
	itsGesture = new ViewGesture{ViewGesture::kPress, point, point, false, 0, 0, false, nullptr};
}

// Every move over the picture is remembered for Julia Set Here, and kept
// when the pointer leaves upwards, the way to the menu bar; leaving by
// another side forgets it. Once a drag, always a drag: a pointer brought back to the press pans by
// nothing rather than recentring.
void FractalView::MouseMoved(BPoint point, uint32 transit, const BMessage*)
{
	if (transit == B_EXITED_VIEW && !(point.y < Bounds().top)) {
		itsPointerSeen = false;
	} else if (transit != B_EXITED_VIEW && Bounds().Contains(point)) {
		itsLastPointer = point;
		itsPointerSeen = true;
	}
	if (itsGesture == nullptr)
		return;
	itsGesture->pointer = point;
	if (itsGesture->kind == ViewGesture::kPress && PointerMovedFar(itsGesture)) {
		itsGesture->kind = ViewGesture::kDrag;
		HoldHistory(true);
	}
	if (itsGesture->kind == ViewGesture::kDrag)
		Invalidate();
}

void FractalView::MouseUp(BPoint point)
{
	if (itsGesture == nullptr)
		return;
	itsGesture->pointer = point;
	if (itsGesture->kind == ViewGesture::kZoom)
		EndZoomHold();
	else
		EndPress();
}

void FractalView::EndPress()
{
	if (itsGesture->kind == ViewGesture::kPress && PointerMovedFar(itsGesture))
		itsGesture->kind = ViewGesture::kDrag;
	bool dragged = itsGesture->kind == ViewGesture::kDrag;
	BPoint pressed = itsGesture->pressed;
	BPoint offset = DragOffset(itsGesture);
	EndGesture();
	if (!dragged) {
		Recentre(pressed);
		return;
	}
	PanBy(-(long)offset.x, -(long)offset.y);
	HoldHistory(false);
}

// The render of the moved region starts from the picture moved with it,
// which the render covers pass by pass; its pixels are all computed anew,
// since the renderer reaches a pixel's point by running sums from the
// corner, which a moved corner does not repeat to the bit.
bool FractalView::PanBy(long right, long down)
{
	if (right == 0 && down == 0)
		return true;
	const BBitmap* shown = itsGrowing != nullptr ? itsGrowing : itsBitMap;
	BBitmap* backdrop = shown != nullptr
		? MovedPicture(shown, BPoint(0, 0), 1, BPoint(-right, -down)) : nullptr;
	if (!MoveRegion(right, -down)) {
		delete backdrop;
		return false;
	}
	Refresh(kRefreshImage | kRefreshRegion | kRefreshCentre);
	ShowBackdrop(backdrop);
	return true;
}

void FractalView::EndGesture()
{
	delete itsGesture;
	itsGesture = nullptr;
	delete itsFrame;
	itsFrame = nullptr;
	Invalidate();
}
