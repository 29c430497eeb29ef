#ifndef FRACTAL_H
#define FRACTAL_H

#include <Colouring.h>
#include <FractalForms.h>
#include <FractalLimits.h>
#include <Geometry.h>
#include <PreciseComplex.h>
#include <StringView.h>
#include <TextView.h>
#include <View.h>

class BBitmap;
class BFile;
class BFont;
class CharBuffer;
class FractalParmView;
class FractalRenderJob;
class FractalView;
struct FractalViewState;
struct PixelCounts;
struct ViewGesture;
class RenderNotices;
class ViewHistory;

// The record of one fractal: the map iterated, its escape radius and
// iteration limit, the map's constants and the region of the plane shown.
class Fractal {
public:
	// Thrown by the constructor when the title cannot be copied.
	class OutOfMemory {};

	Fractal(long theForm, char* theTitle);
	~Fractal();
	Fractal(const Fractal&) = delete;
	Fractal& operator=(const Fractal&) = delete;

	// Zooms about the centre by `zoom`, counted as n steps, and refreshes
	// the view. A zoom beyond the bounds of FractalLimits.h, or one in that
	// would take the pixel width below the deepest the renderer takes
	// (kDeepSmallestPixelWidth), beeps instead and changes nothing; no zoom
	// in raises the iteration limit past kMaxIterations.
	void ZoomFractal(long n, double zoom);
	// Zooms about the point `where` of the view by `zoom`, counted as n
	// steps, and refreshes the view, its centre field too: the point stays
	// where it is in the view while the centre moves. The same floor and
	// limit hold as for ZoomFractal.
	void ZoomFractalAt(long n, double zoom, BPoint where);
	// Go To...: centres the region on `centre` (every bit of it kept, and as
	// many more as the depth needs) at pixelWidth * 2^scale, counted as the whole
	// zoom steps nearest to the change of scale and scaling the iteration
	// limit as they would, and refreshes the view. False, changing nothing,
	// when GoToFits does not hold for the region about it.
	bool GoTo(const PreciseComplex* centre, double pixelWidth, long scale = 0);

	// The region kept to as many bits as its depth needs (FractalRegion.cpp).
	// A pixel width is a double scaled by 2^scale (WidePixelWidth.h).
	// Raises the precise corners' precision to what a pixel width needs.
	void HoldPrecision(double pixelWidth, long scale = 0);
	// Scales the precise region about its centre by `zoom`.
	void ZoomPrecise(double zoom);
	// Scales the precise region by `zoom` about the point that lies
	// pixelWidth * (dx, dy) from its top-left corner.
	void ZoomPreciseAt(double zoom, double dx, double dy, double pixelWidth, long scale = 0);
	// Moves the precise region by pixelWidth * (dx, dy), exactly.
	void ShiftPrecise(double dx, double dy, double pixelWidth, long scale = 0);
	// The pixel width that the precise region's real (or, when `vertical`,
	// imaginary) extent gives over `pixels`, rounded to a double in the form
	// of NormalizePixelWidth: *scale is 0 from kScaledBelow up.
	void PrecisePixelWidth(bool vertical, double pixels, double* pixelWidth, long* scale) const;
	// Sets the precise bottom-right corner to the top-left one plus
	// pixelWidth * (width, -height), exactly.
	void FitPrecise(double pixelWidth, double width, double height, long scale = 0);
	// Sets the precise corners to the region of pixelWidth * 2^scale *
	// (width, height) about the precise region's centre, exactly but for the
	// rounding of the top-left corner to its precision.
	void CentrePrecise(double pixelWidth, double width, double height, long scale = 0);
	// True when the region at pixelWidth is too deep for changes made to its
	// doubles: the precise corners then hold it. Below the reach of doubles
	// they always do.
	bool RegionIsPrecise(double pixelWidth, long scale = 0) const;
	// After a change made to both forms of the region: a precise region
	// takes its precise corners rounded as its doubles.
	void SettleRegion(double pixelWidth, long scale = 0);
	// The fractal's text in a new buffer of 160 bytes that spills into the
	// file when one is given; the caller owns the buffer and clears its file
	// link.
	CharBuffer* FractalToText(BFile* theFile);
	// Puts the fractal's text on the clipboard, less its final line feed.
	void CopyFractal();

	char* itsTitle;
	FractalView* itsView;
	long FractalID;
	double MaxModulus;
	long MaxIterations;
	Complex ConstantC;
	Complex ConstantD;
	Complex TopLeft;
	Complex BotRight;
	// The region to as many bits as its depth needs, beside the doubles that
	// everything else uses. Every change of the region is made to these
	// exactly. While the region is shallow the doubles are changed as they
	// always were, and differ from these by a few units in their last place
	// at most; deeper, the doubles are these rounded.
	PreciseComplex PreciseTopLeft;
	PreciseComplex PreciseBotRight;
	// The binary exponent that its view's PixelWidth is scaled by: 0 unless
	// the pixel width lies below the reach of doubles (WidePixelWidth.h).
	long PixelScale;
	// How the fractal's counts are coloured: the system's colouring unless
	// the user chose another or its text carried one.
	Colouring itsColouring;
};

// The bits that hold a region at a pixel width (positive and finite) of
// pixelWidth * 2^scale whose largest coordinate has the binary exponent
// largestExponent (as ilogb gives it): what the precise corners keep.
long RegionPrecision(long largestExponent, double pixelWidth, long scale = 0);

// x += k * pixelWidth * 2^scale, exactly up to the rounding to x's own
// precision when `scratch` holds k * pixelWidth exactly (106 bits or more).
void AddPixels(mpfr_t x, double k, double pixelWidth, long scale, mpfr_t scratch);

// A region whose top-left corner is topLeft at pixelWidth * 2^scale, zoomed
// `zooms` steps in all, lies within the bounds of FractalLimits.h and no
// deeper than a zoom reaches (kDeepSmallestPixelWidth).
bool GoToFits(Complex topLeft, double pixelWidth, long scale, long zooms);

// The factors of one zoom step in and one zoom step out.
constexpr double kZoomInStep = 0.6;
constexpr double kZoomOutStep = 1.6666666666666667;

// Tells the user that a fractal could not be made for lack of memory, and
// waits until the alert is dismissed.
void ShowOutOfMemoryAlert();

// The font of the fractal window's views: the plain font at `size`,
// condensed, with string spacing.
BFont CondensedFont(float size);

// The view that shows one fractal's rendered image and navigates its region.
class FractalView : public BView {
public:
	FractalView(BRect frame, Fractal* theFractal);
	virtual ~FractalView();
	virtual void AttachedToWindow() override;
	virtual void Draw(BRect updateRect) override;
	// A press of the primary or secondary button that moves by more than
	// kDragPixels drags the picture and pans by the pointer's movement on
	// release (ViewDrag.cpp); one that does not recentres on the pressed
	// point at its release. The middle button held zooms continuously
	// (ContinuousZoom.cpp).
	virtual void MouseDown(BPoint point) override;
	virtual void MouseMoved(BPoint point, uint32 transit, const BMessage* dragMessage) override;
	virtual void MouseUp(BPoint point) override;
	// + and -, the arrows and Home (ViewKeys.cpp).
	virtual void KeyDown(const char* bytes, int32 numBytes) override;
	virtual void FrameResized(float width, float height) override;
	// A turn of the mouse wheel zooms at the pointer (ZoomAt); the render's
	// notices grow the picture, and a continuous zoom's ticks advance it.
	virtual void MessageReceived(BMessage* message) override;

	// What the view's render posts to it when it has more to show or has
	// ended, and what a continuous zoom's runner posts for each frame.
	enum { kMsgRenderNotice = 'RNDN', kMsgZoomTick = 'ZTIK' };
	// A press becomes a drag once the pointer is more than this many pixels
	// from the pressed point across or down.
	static constexpr float kDragPixels = 3;
	// A continuous zoom takes one zoom step in this time, and shows a frame
	// at each tick.
	static constexpr bigtime_t kZoomStepTime = 400000;
	static constexpr bigtime_t kZoomTickTime = 20000;

	// What Refresh brings up to date, one bit each.
	enum {
		kRefreshImage = 1 << 0,			// the bitmap, rendered anew
		kRefreshRegion = 1 << 1,		// the left, top, right and bottom fields
		kRefreshCentre = 1 << 2,
		kRefreshPixelWidth = 1 << 3,
		kRefreshIterations = 1 << 4,
		kRefreshModulus = 1 << 5,
		kRefreshConstants = 1 << 6		// C and D, in the bars that have them
	};

	// Brings the view up to date after its fractal's region or parameters
	// changed. With kRefreshImage it renders the fractal anew: in a window,
	// on the render workers while the window goes on, stopping the render in
	// progress (StartRender); outside one, at once into a new bitmap that
	// replaces the previous one. Then it rewrites the chosen fields of the
	// information bar in the order of the bits above. The previous image
	// stays when the new one cannot be made (rather than being released
	// first and leaving the view blank), and a view without area renders
	// nothing.
	void Refresh(uint32 parts);

	// The render on the workers: it shows a coarse picture and finer ones as
	// they come, and its percentage once it has run a second; its finished
	// picture replaces itsBitMap. StopRender (Escape) ends it and puts back
	// the record and the picture of the last render that finished; false,
	// changing nothing, when no render runs, none has finished yet, or the
	// view has changed size since. FinishRender waits for the render and
	// shows its picture.
	void StartRender();
	bool StopRender();
	void FinishRender();
	bool IsRendering() const;

	// Zooms by whole steps with the point of the view (its coordinates)
	// fixed: in for steps > 0, out for steps < 0, each step a factor of one
	// Zoom In or Zoom Out command, counted and scaling the iteration limit
	// as those commands do.
	void ZoomAt(BPoint where, long steps);
	// Moves the region by a whole number of pixels right and down (the
	// picture moves the other way), exactly, and renders it showing the
	// moved picture until the new one covers it. False, with a beep, when
	// the region would leave the bounds of every window.
	bool PanBy(long right, long down);
	// Moves the region to put the point of the view (its coordinates) at
	// the centre, as the click of the system does.
	void Recentre(BPoint point);
	// The form's default region fitted to the view as a new window's is,
	// with the zoom count and the iteration limit a new window starts with.
	void GoHome();

	// Back and Forward: the views this one has shown, recorded whenever
	// Refresh renders a view that differs from the one recorded last (the
	// one a window not yet shown is made with included). GoBack and
	// GoForward put the fractal and the view of the entry before or after
	// back and render it, ringing the bell when there is none. While the
	// history is held (a drag, a continuous zoom) nothing is recorded; the
	// release records the view then shown.
	void HoldHistory(bool held);
	bool GoBack();
	bool GoForward();
	bool CanGoBack() const;
	bool CanGoForward() const;

	void ConstructBitMap();
	// Colours the picture again from its counts in the fractal's colouring,
	// without iterating; renders anew when the counts cannot give it (none
	// kept, or smooth colouring asked of counts kept without it). A render
	// in progress keeps its colouring, and its picture is coloured so once it
	// ends.
	void Recolour();
	// The fractal's colouring was changed from the Colours menu: the
	// current entry of the history takes it, and the picture is coloured
	// again (Recolour).
	void ColouringChanged();
	// The picture coloured again from its counts alone, as a frame of
	// cycling is; false, nothing changed, when a render is in progress or the
	// counts cannot give it.
	bool RecolourFromCounts();
	// Fits the region to a view of width x height at the same top-left
	// corner, keeping its vertical extent when `vertical`, else its
	// horizontal one.
	void FitRegion(bool vertical, double width, double height);
	void DrawPixelWidth();
	void DrawMaxIterations();
	void DrawLeft();
	void DrawRight();
	void DrawTop();
	void DrawBottom();
	void DrawConstantC();
	void DrawConstantD();
	void DrawCentre();
	void DrawModulus();

	Fractal* itsFractal;
	BBitmap* itsBitMap;
	double PixelWidth;
	long NZooms;
	// The render in progress, the picture it has grown (null until its first
	// pass is complete), the state itsBitMap shows with the fields' texts
	// (null before the first render has finished), and how many renders
	// have finished.
	FractalRenderJob* itsRender;
	BBitmap* itsGrowing;
	// The counts of itsBitMap's pixels, from the render that made it; null
	// when none were kept.
	PixelCounts* itsCounts;
	FractalViewState* itsShown;
	RenderNotices* itsNotices;
	long itsPercent;	// shown while a long render runs, else -1
	long FinishedRenders;
	ViewHistory* itsHistory;
	bool itsHistoryHeld;
	// The press of the mouse in progress (null when none), the moved or
	// scaled picture it shows, and whether the render composes onto the
	// picture it was given from its first notice on.
	ViewGesture* itsGesture;
	BBitmap* itsFrame;
	bool itsOnBackdrop;
	// The pictures Draw has put on screen, for measuring frame rates.
	long FramesDrawn;
	// Where the pointer last was over the picture (view coordinates), for
	// Julia Set Here: choosing it from the menu takes the pointer to the
	// menu bar first. False in itsPointerSeen while the pointer has not
	// been over the picture, or left it by a side away from the menu bar.
	BPoint itsLastPointer;
	bool itsPointerSeen;
	BStringView* left;
	BStringView* top;
	BStringView* right;
	BStringView* bottom;
	BStringView* pixel;
	BStringView* realOr;
	BStringView* imagOr;
	FractalParmView* iter;
	FractalParmView* modulus;
	FractalParmView* realC;
	FractalParmView* imagC;
	FractalParmView* realD;
	FractalParmView* imagD;

private:
	// The render started for the region just changed shows `picture` (of
	// the view's bounds, owned from now on) and grows onto it.
	void ShowBackdrop(BBitmap* picture);
	// The picture a gesture shows in place of `shown`.
	const BBitmap* GestureFrame(const BBitmap* shown);
	void BeginPress(BPoint point);
	void EndPress();
	void BeginZoomHold(BPoint point, bool zoomOut);
	void ZoomTick();
	// Takes the continuous zoom's steps up to `due`, unless one is refused.
	void AdvanceZoom(long due);
	void EndZoomHold();
	// Moves the region by `right` and `up` pixels, exactly; false, with a
	// beep, when it would leave the bounds of every window.
	bool MoveRegion(double right, double up);
	void EndGesture();
	void ReleaseRender();
	void RenderNoticed();
	void EndRender();
	void ShowPercent();
	void DrawPercent();
	void RecordView();
	void HistoryAfterStop();
	bool MoveInHistory(long step);
	void KeepCentre();
	bool TakeHistoryButton();
	bool TakeJuliaPress(BPoint point);
};

// The information bar at the left of a fractal window.
class FractalInfoView : public BView {
public:
	FractalInfoView(BRect frame, Fractal* theFractal);
	virtual ~FractalInfoView();
	virtual void AttachedToWindow() override;
	virtual void Draw(BRect updateRect) override;

	long FractalID;
};

// The font of the bar's map text ("Z*Z + C"): a condensed sans whose asterisk
// stands at operator height. The bar's own narrow small print draws it as a
// speck at cap height, which reads as an apostrophe.
BFont MapTextFont();

// One editable parameter field of the information bar.
class FractalParmView : public BTextView {
public:
	FractalParmView(BRect frame, const char* name, BRect textRect, Fractal* f, long i,
		char* theStr);
	virtual ~FractalParmView();
	virtual void AttachedToWindow() override;
	virtual void KeyDown(const char* bytes, int32 numBytes) override;

	Fractal* itsFractal;
	// Which part of a parameter the field holds (0 a real value, 1 and 2 the
	// real and imaginary part of a constant); kept for the bar's layout,
	// though the keys re-read every field and never consult it.
	long I;
};

#endif
