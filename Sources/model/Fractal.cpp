// The fractal record: construction with its form's defaults, zooming, its
// text for a file or the clipboard, and the alert shown when a record cannot
// be made.

#include <Fractal.h>

#include <Alert.h>
#include <Beep.h>
#include <CharBuffer.h>
#include <Clipboard.h>
#include <DeepRender.h>
#include <FractalLimits.h>
#include <FractalText.h>
#include <Window.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string.h>

Fractal::Fractal(long theForm, char* theTitle)
{
	itsTitle = new (std::nothrow) char[strlen(theTitle) + 1];
	if (itsTitle == nullptr)
		throw OutOfMemory();
	strcpy(itsTitle, theTitle);
	// The view that shows the record sets this when it is created.
	itsView = nullptr;

	// A code outside the fifteen forms keeps the common defaults; its
	// identifier lies outside 0 .. kFormCount - 1, for which the renderer
	// iterates no map.
	FractalID = theForm - kFirstFormCode;
	const FractalForm* form = FormOf(FractalID);
	const FormDefaults& defaults = form != nullptr ? form->defaults : kCommonDefaults;
	MaxModulus = defaults.MaxModulus;
	MaxIterations = defaults.MaxIterations;
	ConstantC = defaults.ConstantC;
	ConstantD = defaults.ConstantD;
	TopLeft = defaults.TopLeft;
	BotRight = defaults.BotRight;
	PreciseComplexFromComplex(&TopLeft, &PreciseTopLeft);
	PreciseComplexFromComplex(&BotRight, &PreciseBotRight);
	PixelScale = 0;
	itsColouring = ClassicColouring();
}

Fractal::~Fractal()
{
	delete[] itsTitle;
}

// A zoom that would take the region or the count beyond what a window can
// show and its text can hold, or the pixel width below the deepest the
// renderer takes, beeps instead and changes nothing; false then.
static bool ZoomFits(const Fractal* f, long n, double zoom, Complex topLeft)
{
	const FractalView* view = f->itsView;
	double pixelWidth = view->PixelWidth * zoom;
	long scale = f->PixelScale;
	NormalizePixelWidth(&pixelWidth, &scale);
	long zooms = zoom < 1 ? view->NZooms + n : view->NZooms - n;
	bool fits = zoom < 1 ? GoToFits(topLeft, pixelWidth, scale, zooms)
		: RegionFits(topLeft, pixelWidth, scale) && ZoomCountFits(zooms);
	if (!fits) {
		beep();
		return false;
	}
	return true;
}

// The iteration limit scaled as n zoom steps in (or out) scale it: each step
// rounds before the next multiplies, halves away from zero; the limit stops
// at kMaxIterations, which the reader takes too.
static void ScaleLimit(Fractal* f, long n, bool in)
{
	double factor = in ? 1.1 : 0.9;
	for (long step = 0; step < n; step++)
		f->MaxIterations = std::min((long)std::round(f->MaxIterations * factor), kMaxIterations);
}

// A place typed for Go To... holds when the region about it, its pixel
// width and its zoom count lie within what a window can show and the
// renderer takes.
bool GoToFits(Complex topLeft, double pixelWidth, long scale, long zooms)
{
	return RegionFits(topLeft, pixelWidth, scale)
		&& WidePixelWidth(pixelWidth, scale) >= DeepSmallestViewWidth()
		&& ZoomCountFits(zooms);
}

// What every zoom does besides moving the region: the pixel width scales,
// the n steps are counted, and the iteration limit scales step by step.
static void CountZoom(Fractal* f, long n, double zoom)
{
	FractalView* view = f->itsView;
	view->PixelWidth = view->PixelWidth * zoom;
	NormalizePixelWidth(&view->PixelWidth, &f->PixelScale);
	view->NZooms += zoom < 1 ? n : -n;
	ScaleLimit(f, n, zoom < 1);
}

// Centres the region on `centre`, every bit of it kept, at `pixelWidth`,
// counted as the whole zoom steps nearest to the change of scale.
bool Fractal::GoTo(const PreciseComplex* centre, double pixelWidth, long scale)
{
	FractalView* view = itsView;
	BRect bounds = view->Bounds();
	double width = bounds.Width(), height = bounds.Height();
	double plainWidth = PlainPixelWidth(pixelWidth, scale);
	Complex c;
	PreciseComplexToComplex(centre, &c);
	Complex topLeft = TopLeftAbout(c, plainWidth, width, height);
	long double change = WidePixelWidth(view->PixelWidth, PixelScale)
		/ WidePixelWidth(pixelWidth, scale);
	long steps = std::lround(std::log(change) / std::log((long double)kZoomOutStep));
	if (!GoToFits(topLeft, pixelWidth, scale, view->NZooms + steps))
		return false;
	TopLeft = BotRight = c;
	PreciseTopLeft = PreciseBotRight = *centre;
	HoldPrecision(pixelWidth, scale);
	CentrePrecise(pixelWidth, width, height, scale);
	PreciseComplexToComplex(&PreciseTopLeft, &TopLeft);
	BotRight = {TopLeft.real + plainWidth * width, TopLeft.imag - plainWidth * height};
	view->PixelWidth = pixelWidth;
	PixelScale = scale;
	SettleRegion(pixelWidth, scale);
	view->NZooms += steps;
	ScaleLimit(this, std::labs(steps), steps > 0);
	view->Refresh(FractalView::kRefreshImage | FractalView::kRefreshRegion
		| FractalView::kRefreshCentre | FractalView::kRefreshPixelWidth
		| FractalView::kRefreshIterations);
	return true;
}

void Fractal::ZoomFractal(long n, double zoom)
{
	Complex mid = {(TopLeft.real + BotRight.real) * 0.5, (TopLeft.imag + BotRight.imag) * 0.5};
	Complex w = {(TopLeft.real - mid.real) * zoom, (TopLeft.imag - mid.imag) * zoom};
	Complex topLeft = {mid.real + w.real, mid.imag + w.imag};
	if (!ZoomFits(this, n, zoom, topLeft))
		return;
	TopLeft = topLeft;
	BotRight = {mid.real - w.real, mid.imag - w.imag};
	HoldPrecision(itsView->PixelWidth * zoom, PixelScale);
	ZoomPrecise(zoom);
	CountZoom(this, n, zoom);
	SettleRegion(itsView->PixelWidth, PixelScale);
	itsView->Refresh(FractalView::kRefreshImage | FractalView::kRefreshRegion
		| FractalView::kRefreshPixelWidth | FractalView::kRefreshIterations);
}

void Fractal::ZoomFractalAt(long n, double zoom, BPoint where)
{
	double pixelWidth = itsView->PixelWidth;
	long scale = PixelScale;
	double plainWidth = PlainPixelWidth(pixelWidth, scale);
	Complex point = {TopLeft.real + plainWidth * where.x, TopLeft.imag - plainWidth * where.y};
	Complex topLeft = {point.real + (TopLeft.real - point.real) * zoom,
		point.imag + (TopLeft.imag - point.imag) * zoom};
	if (!ZoomFits(this, n, zoom, topLeft))
		return;
	TopLeft = topLeft;
	BotRight = {point.real + (BotRight.real - point.real) * zoom,
		point.imag + (BotRight.imag - point.imag) * zoom};
	HoldPrecision(pixelWidth * zoom, scale);
	ZoomPreciseAt(zoom, where.x, -where.y, pixelWidth, scale);
	CountZoom(this, n, zoom);
	SettleRegion(itsView->PixelWidth, PixelScale);
	itsView->Refresh(FractalView::kRefreshImage | FractalView::kRefreshRegion
		| FractalView::kRefreshCentre | FractalView::kRefreshPixelWidth
		| FractalView::kRefreshIterations);
}

CharBuffer* Fractal::FractalToText(BFile* theFile)
{
	CharBuffer* theBuffer = new CharBuffer(160);
	theBuffer->itsFile = theFile;
	FractalText theText;
	FractalTextFromFractal(this, itsView->Window()->Frame(), itsView->NZooms, itsView->PixelWidth,
		&theText);
	FractalTextWrite(&theText, theBuffer);
	if (theBuffer->errorFlag == CharBuffer::kNoError && theFile != nullptr)
		theBuffer->WriteToFile();
	return theBuffer;
}

void Fractal::CopyFractal()
{
	CharBuffer* theBuffer = FractalToText(nullptr);
	if (theBuffer->errorFlag != CharBuffer::kNoError) {
		BAlert* theAlert = new BAlert("error", "An error occurred", "OK", nullptr, nullptr,
			B_WIDTH_AS_USUAL, B_INFO_ALERT);
		theAlert->Go();
	} else if (be_clipboard->Lock()) {
		be_clipboard->Clear();
		BMessage* theClip = be_clipboard->Data();
		if (theClip != nullptr)
			theClip->AddData("text/plain", B_MIME_TYPE, theBuffer->theData, theBuffer->size - 1,
				true, 1);
		be_clipboard->Commit();
		be_clipboard->Unlock();
	}
	delete theBuffer;
}

void ShowOutOfMemoryAlert()
{
	BAlert* alert = new BAlert("out of memory", "Ran out of memory creating fractal", "OK",
		nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
}
