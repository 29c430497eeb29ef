// Back and Forward in the fractal view: every view it renders is recorded
// at one place, Refresh, so that each change (a command, the wheel, a click,
// an edit, a resize) leaves an entry; going back or forth puts an entry's
// fractal and view back and renders it. A change of colours is not a new
// view: it becomes the current entry's colouring, so that no two
// neighbouring entries differ by their colouring alone and a step back or
// forth always goes to another view, which is rendered. Cycling's frames
// leave the history alone, and a step back or forth ends the cycling.

#include <Fractal.h>
#include <FractalWindow.h>

#include <Beep.h>
#include <FractalLimits.h>
#include <Message.h>
#include <ViewHistory.h>
#include <Window.h>

#include <cmath>

namespace {

// Every part of an entry beside where it comes from in the fractal or its
// view: the one list that taking, restoring and comparing entries follow.
template <typename Entry, typename Record, typename View, typename Visit>
void ForEachPart(Entry* e, Record* f, View* v, Visit visit)
{
	visit(e->TopLeft, f->TopLeft);
	visit(e->BotRight, f->BotRight);
	visit(e->PreciseTopLeft, f->PreciseTopLeft);
	visit(e->PreciseBotRight, f->PreciseBotRight);
	visit(e->MaxIterations, f->MaxIterations);
	visit(e->MaxModulus, f->MaxModulus);
	visit(e->ConstantC, f->ConstantC);
	visit(e->ConstantD, f->ConstantD);
	visit(e->itsColouring, f->itsColouring);
	visit(e->PixelScale, f->PixelScale);
	visit(e->PixelWidth, v->PixelWidth);
	visit(e->NZooms, v->NZooms);
}

bool Same(double a, double b)
{
	return a == b || (std::isnan(a) && std::isnan(b));
}

bool Same(long a, long b)
{
	return a == b;
}

bool Same(const Complex& a, const Complex& b)
{
	return Same(a.real, b.real) && Same(a.imag, b.imag);
}

// The value counts, not the bits it is kept in: zooming raises the precision
// of a region that stays where it was.
bool Same(const PreciseComplex& a, const PreciseComplex& b)
{
	return mpfr_equal_p(a.real, b.real) && mpfr_equal_p(a.imag, b.imag);
}

bool Same(const Colouring& a, const Colouring& b)
{
	return SameColouring(&a, &b);
}

bool SameSize(const ViewEntry* entry, const FractalView* v)
{
	BRect bounds = v->Bounds();
	return entry->width == bounds.Width() && entry->height == bounds.Height();
}

// The view shows the entry: its fractal and view are the entry's, and so is
// its size.
bool Shows(const ViewEntry* entry, const FractalView* v)
{
	bool same = SameSize(entry, v);
	ForEachPart(entry, v->itsFractal, v,
		[&same](const auto& part, const auto& shown) { same = same && Same(part, shown); });
	return same;
}

// The view shows the entry but for its colouring.
bool ShowsBesideColouring(const ViewEntry* entry, const FractalView* v)
{
	ViewEntry recoloured = *entry;
	recoloured.itsColouring = v->itsFractal->itsColouring;
	return Shows(&recoloured, v);
}

} // namespace

ViewEntry TakeViewEntry(const FractalView* view)
{
	ViewEntry entry;
	ForEachPart(&entry, view->itsFractal, view,
		[](auto& part, const auto& source) { part = source; });
	BRect bounds = view->Bounds();
	entry.width = bounds.Width();
	entry.height = bounds.Height();
	return entry;
}

void PutViewEntry(const ViewEntry* entry, FractalView* view)
{
	ForEachPart(entry, view->itsFractal, view,
		[](const auto& part, auto& target) { target = part; });
}

void FractalView::HoldHistory(bool held)
{
	itsHistoryHeld = held;
	if (!held)
		RecordView();
}

bool FractalView::CanGoBack() const
{
	return itsHistory->CanMove(-1);
}

bool FractalView::CanGoForward() const
{
	return itsHistory->CanMove(1);
}

bool FractalView::GoBack()
{
	return MoveInHistory(-1);
}

bool FractalView::GoForward()
{
	return MoveInHistory(1);
}

// A view not yet shown (its window being made, or a file's window having its
// saved zoom count and pixel width set) has one entry, its latest state.
void FractalView::RecordView()
{
	if (itsHistoryHeld)
		return;
	const ViewEntry* current = itsHistory->Current();
	if (current != nullptr && Shows(current, this))
		return;
	if (current != nullptr && ShowsBesideColouring(current, this))
		itsHistory->RecolourCurrent(itsFractal->itsColouring);
	else if (Window() == nullptr || Window()->IsHidden())
		itsHistory->ReplaceCurrent(TakeViewEntry(this));
	else
		itsHistory->Add(TakeViewEntry(this), current != nullptr && !SameSize(current, this));
}

// Escape puts back the last picture that finished. When that is the entry
// before (or after) the current one, the stopped change is undone: a new
// change's entry goes, and a step back or forth is taken back. Otherwise
// what is shown again is recorded as any change is.
void FractalView::HistoryAfterStop()
{
	if (itsHistoryHeld || itsHistory->Current() == nullptr || Shows(itsHistory->Current(), this))
		return;
	const ViewEntry* back = itsHistory->Neighbour(-1);
	const ViewEntry* forward = itsHistory->Neighbour(1);
	if (back != nullptr && Shows(back, this) && forward == nullptr)
		itsHistory->DropCurrent();
	else if (back != nullptr && Shows(back, this))
		itsHistory->Move(-1);
	else if (forward != nullptr && Shows(forward, this))
		itsHistory->Move(1);
	else
		RecordView();
}

void FractalView::ColouringChanged()
{
	itsHistory->RecolourCurrent(itsFractal->itsColouring);
	Recolour();
}

// With nowhere to go, the bell rings, as it does for a zoom beyond the
// bounds. The entry takes what the view then shows: refitted to another
// size, it is shown so again.
bool FractalView::MoveInHistory(long step)
{
	if (!itsHistory->Move(step)) {
		beep();
		return false;
	}
	FractalWindow* window = dynamic_cast<FractalWindow*>(Window());
	if (window != nullptr)
		window->StopCycling();
	const ViewEntry* entry = itsHistory->Current();
	PutViewEntry(entry, this);
	BRect bounds = Bounds();
	if (!SameSize(entry, this) && bounds.Width() > 0 && bounds.Height() > 0)
		KeepCentre();
	bool held = itsHistoryHeld;
	itsHistoryHeld = true;
	Refresh(kRefreshImage | kRefreshRegion | kRefreshCentre | kRefreshPixelWidth
		| kRefreshIterations | kRefreshModulus | kRefreshConstants);
	itsHistoryHeld = held;
	itsHistory->ReplaceCurrent(TakeViewEntry(this));
	if (window != nullptr)
		window->MarkColours();
	return true;
}

// The window keeps its size when it goes back to a view shown at another
// one: the view keeps that view's centre and pixel width, and its corners
// lie half the view's size from the centre (exactly in the precise
// corners). A region that would then reach beyond the bounds of every
// window keeps its top-left corner instead.
void FractalView::KeepCentre()
{
	Fractal* f = itsFractal;
	BRect bounds = Bounds();
	double width = bounds.Width(), height = bounds.Height();
	long scale = f->PixelScale;
	double plainWidth = PlainPixelWidth(PixelWidth, scale);
	Complex centre = {(f->TopLeft.real + f->BotRight.real) * 0.5,
		(f->TopLeft.imag + f->BotRight.imag) * 0.5};
	Complex topLeft = TopLeftAbout(centre, plainWidth, width, height);
	f->HoldPrecision(PixelWidth, scale);
	if (RegionFits(topLeft, PixelWidth, scale)) {
		f->CentrePrecise(PixelWidth, width, height, scale);
		PreciseComplexToComplex(&f->PreciseTopLeft, &f->TopLeft);
	} else {
		f->FitPrecise(PixelWidth, width, height, scale);
	}
	f->BotRight = {f->TopLeft.real + plainWidth * width, f->TopLeft.imag - plainWidth * height};
	f->SettleRegion(PixelWidth, scale);
}

// The mouse's back and forward buttons, whatever else is held with them.
bool FractalView::TakeHistoryButton()
{
	BMessage* press = Window() != nullptr ? Window()->CurrentMessage() : nullptr;
	int32 buttons = 0;
	if (press == nullptr || press->FindInt32("buttons", &buttons) != B_OK)
		return false;
	if ((buttons & B_BACK_MOUSE_BUTTON) != 0)
		GoBack();
	else if ((buttons & B_FORWARD_MOUSE_BUTTON) != 0)
		GoForward();
	else
		return false;
	return true;
}
