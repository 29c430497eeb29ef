// Julia Set Here and Ctrl+click: from a point of a Mandelbrot window's view,
// a new window of the Julia set of Z*Z + C whose constant C is that point,
// at the form's default region.

#include <FractalWindow.h>

#include <Fractal.h>
#include <Message.h>

namespace {

// The point of the plane at `where` in the view, from the precise corner
// and the pixel width pixelWidth * 2^PixelScale: the double nearest to it,
// however deep the view.
Complex PointOfView(const Fractal* f, double pixelWidth, BPoint where)
{
	long bits = PreciseComplexPrecision(&f->PreciseTopLeft) + 128;
	PreciseComplex point(bits), scratch(bits);
	mpfr_set(point.real, f->PreciseTopLeft.real, MPFR_RNDN);
	mpfr_set(point.imag, f->PreciseTopLeft.imag, MPFR_RNDN);
	AddPixels(point.real, where.x, pixelWidth, f->PixelScale, scratch.real);
	AddPixels(point.imag, -where.y, pixelWidth, f->PixelScale, scratch.real);
	Complex c;
	PreciseComplexToComplex(&point, &c);
	return c;
}

} // namespace

// The pointer over the view, as the window last saw it. From the menu, whose
// click leaves the window's pointer on the menu bar, above the view: the
// last point the pointer was over the picture before it went up there. The
// view's centre otherwise.
void FractalWindow::OpenJuliaHere()
{
	FractalView* view = itsFractal->itsView;
	BPoint where;
	uint32 buttons = 0;
	view->GetMouse(&where, &buttons, false);
	BRect bounds = view->Bounds();
	bool onMenuBar = where.y < bounds.top;
	if (onMenuBar && view->itsPointerSeen && bounds.Contains(view->itsLastPointer))
		where = view->itsLastPointer;
	else if (!bounds.Contains(where))
		where = BPoint((bounds.left + bounds.right) * 0.5f, (bounds.top + bounds.bottom) * 0.5f);
	OpenJuliaAt(where);
}

void FractalWindow::OpenJuliaAt(BPoint where)
{
	if (itsFractal->FractalID != kMandelbrotSet)
		return;
	Complex c = PointOfView(itsFractal, itsFractal->itsView->PixelWidth, where);
	OpenNewFractalWindow(kFirstFormCode + kJuliaSquarePlusC, &c);
}

// Ctrl held as the primary button goes down; every other press, and any
// press in a Julia window, goes on as before.
bool FractalView::TakeJuliaPress(BPoint point)
{
	BMessage* press = Window() != nullptr ? Window()->CurrentMessage() : nullptr;
	int32 buttons = 0, modifiers = 0;
	if (press == nullptr || itsFractal->FractalID != kMandelbrotSet
		|| press->FindInt32("buttons", &buttons) != B_OK
		|| press->FindInt32("modifiers", &modifiers) != B_OK
		|| (buttons & B_PRIMARY_MOUSE_BUTTON) == 0 || (modifiers & B_COMMAND_KEY) == 0)
		return false;
	static_cast<FractalWindow*>(Window())->OpenJuliaAt(point);
	return true;
}
