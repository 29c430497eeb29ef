// The continuous zoom: while the middle button is held the view zooms
// steadily toward the pointer (out with Shift), one zoom step every
// kZoomStepTime. Each step is the wheel's (ZoomAt at the pointer, counted
// and scaling the iteration limit as Zoom In and Zoom Out do), so the view
// is always one that the system's own steps reach; the frames in between,
// one a tick, show the picture shown scaled toward the next step, and each
// step's render starts from the scaled picture and grows over it. The
// release ends on the nearest whole step, whose render then finishes to
// the exact picture. A middle press released before half a step without
// moving is a click, and recentres as one.

#include <Fractal.h>

#include <Bitmap.h>
#include <Message.h>
#include <Messenger.h>

#include "ViewGesture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The steps the hold has lasted for, whole and in part.
double HeldSteps(const ViewGesture* gesture, bigtime_t now)
{
	return (double)(now - gesture->start) / (double)FractalView::kZoomStepTime;
}

} // namespace

BPoint ZoomPoint(const ViewGesture* gesture, BRect bounds)
{
	return BPoint(std::clamp(gesture->pointer.x, bounds.left, bounds.right),
		std::clamp(gesture->pointer.y, bounds.top, bounds.bottom));
}

double ZoomFraction(const ViewGesture* gesture, bigtime_t now)
{
	if (gesture->stuck)
		return 0;
	return std::clamp(HeldSteps(gesture, now) - (double)gesture->steps, 0.0, 1.0);
}

void FractalView::BeginZoomHold(BPoint point, bool zoomOut)
{
	BMessage tick(kMsgZoomTick);
	itsGesture = new ViewGesture{ViewGesture::kZoom, point, point, zoomOut, system_time(), 0,
		false, std::make_unique<BMessageRunner>(BMessenger(this), &tick, kZoomTickTime)};
	HoldHistory(true);
}

// A release that never reached the view (one outside every window, say)
// ends the zoom as well.
void FractalView::ZoomTick()
{
	if (itsGesture == nullptr || itsGesture->kind != ViewGesture::kZoom)
		return;
	BPoint where;
	uint32 buttons = 0;
	GetMouse(&where, &buttons);
	if ((buttons & B_TERTIARY_MOUSE_BUTTON) == 0) {
		EndZoomHold();
		return;
	}
	AdvanceZoom((long)HeldSteps(itsGesture, system_time()));
	Invalidate();
}

// Each step shows the picture shown until then scaled by the step about
// the point it zooms at.
void FractalView::AdvanceZoom(long due)
{
	ViewGesture* gesture = itsGesture;
	while (!gesture->stuck && gesture->steps < due) {
		BPoint at = ZoomPoint(gesture, Bounds());
		const BBitmap* shown = itsGrowing != nullptr ? itsGrowing : itsBitMap;
		double factor = gesture->zoomOut ? kZoomOutStep : kZoomInStep;
		BBitmap* backdrop = shown != nullptr ? MovedPicture(shown, at, factor, BPoint(0, 0))
			: nullptr;
		long zooms = NZooms;
		ZoomAt(at, gesture->zoomOut ? -1 : 1);
		if (NZooms == zooms) {
			// Refused (it beeped once): the zoom stays at the last step.
			gesture->stuck = true;
			delete backdrop;
			break;
		}
		gesture->steps++;
		ShowBackdrop(backdrop);
	}
}

void FractalView::EndZoomHold()
{
	double held = HeldSteps(itsGesture, system_time());
	bool click = itsGesture->steps == 0 && held < 0.5 && !itsGesture->stuck
		&& !PointerMovedFar(itsGesture);
	BPoint pressed = itsGesture->pressed;
	if (!click)
		AdvanceZoom(std::lround(held));
	EndGesture();
	HoldHistory(false);
	if (click)
		Recentre(pressed);
}
