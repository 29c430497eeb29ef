// The dive's rule: its two ends from the start and the target, the view of
// every frame and key frame between them, and the fractal record each one
// is rendered from.

#include "MovieParts.h"

#include <CharBuffer.h>
#include <FractalForms.h>
#include <TextFormat.h>
#include <WindowLayout.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The bits of the working values beyond those of the centres, so that a
// difference of two centres is exact and its product with the fraction of
// the way between the ends (itself held to these bits) errs far below the
// smallest pixel.
constexpr long kWideExtraBits = 128;

// x += k * pixelWidth, exactly when x has the bits for it: k, a multiple of
// a half below 2^17, times a long double takes at most 82 bits.
void AddPixels(mpfr_t x, double k, long double pixelWidth)
{
	mpfr_t step, width;
	mpfr_init2(step, 128);
	mpfr_init2(width, LDBL_MANT_DIG);
	mpfr_set_d(step, k, MPFR_RNDN);
	mpfr_set_ld(width, pixelWidth, MPFR_RNDN);
	mpfr_mul(step, step, width, MPFR_RNDN);
	mpfr_add(x, x, step, MPFR_RNDN);
	mpfr_clear(width);
	mpfr_clear(step);
}

// x rounded once to the 53 bits of a view's pixel width; as a long double
// with its binary exponent, which reaches far below any view's width.
long double RoundedWidth(const mpfr_t x)
{
	long exponent;
	double fraction = mpfr_get_d_2exp(&exponent, x, MPFR_RNDN);
	return std::ldexp((long double)fraction, (int)exponent);
}

double Largest(Complex z)
{
	return std::max(std::fabs(z.real), std::fabs(z.imag));
}

// A view of width x height pixels from its top-left corner at pixelWidth:
// its centre lies (width - 1) / 2 pixels right and (height - 1) / 2 down.
void TextEnd(const FractalText* t, long width, long bits, MovieEnd* end)
{
	long viewWidth, viewHeight;
	FractalTextViewSize(t, &viewWidth, &viewHeight);
	long scale = t->view.PixelScale;
	long double p = WidePixelWidth(t->view.PixelWidth, scale);
	PreciseComplexSetPrecision(bits, &end->centre);
	mpfr_set(end->centre.real, t->view.PreciseTopLeft.real, MPFR_RNDN);
	mpfr_set(end->centre.imag, t->view.PreciseTopLeft.imag, MPFR_RNDN);
	AddPixels(end->centre.real, (double)(viewWidth - 1) / 2, p);
	AddPixels(end->centre.imag, -(double)(viewHeight - 1) / 2, p);
	end->PixelWidth = WidePixelWidth(ExportPixelWidth(t->view.PixelWidth, viewWidth, width),
		scale);
	end->MaxIterations = t->view.MaxIterations;
	end->NZooms = t->NZooms;
}

// The form's default region, shown whole in the frame and centred.
void DefaultEnd(long FractalID, long width, long height, long bits, MovieEnd* end)
{
	char theTitle[] = "";
	Fractal f(FractalID + kFirstFormCode, theTitle);
	PreciseComplexSetPrecision(bits, &end->centre);
	mpfr_set_d(end->centre.real, f.TopLeft.real, MPFR_RNDN);
	mpfr_add_d(end->centre.real, end->centre.real, f.BotRight.real, MPFR_RNDN);
	mpfr_div_2ui(end->centre.real, end->centre.real, 1, MPFR_RNDN);
	mpfr_set_d(end->centre.imag, f.TopLeft.imag, MPFR_RNDN);
	mpfr_add_d(end->centre.imag, end->centre.imag, f.BotRight.imag, MPFR_RNDN);
	mpfr_div_2ui(end->centre.imag, end->centre.imag, 1, MPFR_RNDN);
	double across = (f.BotRight.real - f.TopLeft.real) / (double)std::max(width - 1, 1L);
	double down = (f.TopLeft.imag - f.BotRight.imag) / (double)std::max(height - 1, 1L);
	end->PixelWidth = std::max(across, down);
	end->MaxIterations = f.MaxIterations;
	end->NZooms = 0;
}

long double DefaultPixelWidth(long FractalID, long width, long height)
{
	MovieEnd end;
	DefaultEnd(FractalID, width, height, kPreciseMinimumBits, &end);
	return end.PixelWidth;
}

// a (b / a)^(k / last) in MPFR, rounded once; exactly a at k = 0 and b at
// k = last.
long double Between(long double a, long double b, long k, long last)
{
	if (k == 0)
		return a;
	if (k == last)
		return b;
	mpfr_t w, r;
	mpfr_init2(w, kWideExtraBits);
	mpfr_init2(r, kWideExtraBits);
	mpfr_set_ld(w, b, MPFR_RNDN);
	mpfr_set_ld(r, a, MPFR_RNDN);
	mpfr_div(r, w, r, MPFR_RNDN);
	mpfr_log(r, r, MPFR_RNDN);
	mpfr_mul_si(r, r, k, MPFR_RNDN);
	mpfr_div_si(r, r, last, MPFR_RNDN);
	mpfr_exp(r, r, MPFR_RNDN);
	mpfr_set_ld(w, a, MPFR_RNDN);
	mpfr_mul(w, w, r, MPFR_RNDN);
	long double between = RoundedWidth(w);
	mpfr_clear(r);
	mpfr_clear(w);
	return between;
}

long RoundedBetween(long a, long b, double u, bool logarithmic)
{
	if (!logarithmic)
		return std::lround((double)a + u * (double)(b - a));
	double la = std::log((double)std::max(a, 1L));
	double lb = std::log((double)std::max(b, 1L));
	return std::lround(std::exp(la + u * (lb - la)));
}

// The view at pixelWidth, `u` of the way in depth from the start and with
// its centre `toStart` of the way back from the target's to the start's;
// the ends exactly at theirs.
void ViewBetween(const MoviePlan* plan, long double pixelWidth, double u, const mpfr_t toStart,
	MovieView* view)
{
	const MovieEnd* s = &plan->start;
	const MovieEnd* t = &plan->end;
	view->PixelWidth = pixelWidth;
	PreciseComplexSetPrecision(plan->bits, &view->centre);
	mpfr_t difference;
	mpfr_init2(difference, plan->bits + kWideExtraBits);
	mpfr_ptr parts[] = {view->centre.real, view->centre.imag};
	mpfr_srcptr from[] = {s->centre.real, s->centre.imag};
	mpfr_srcptr to[] = {t->centre.real, t->centre.imag};
	for (int k = 0; k < 2; k++) {
		mpfr_sub(difference, from[k], to[k], MPFR_RNDN);
		mpfr_mul(difference, difference, toStart, MPFR_RNDN);
		mpfr_add(parts[k], to[k], difference, MPFR_RNDN);
	}
	mpfr_clear(difference);
	bool atStart = mpfr_cmp_ui(toStart, 1) == 0;
	bool atEnd = mpfr_zero_p(toStart) != 0;
	view->MaxIterations = atStart ? s->MaxIterations : atEnd ? t->MaxIterations
		: RoundedBetween(s->MaxIterations, t->MaxIterations, u, true);
	view->NZooms = atStart ? s->NZooms : atEnd ? t->NZooms
		: RoundedBetween(s->NZooms, t->NZooms, u, false);
}

// (w - w_t) / (w_s - w_t), the way back from the target's centre to the
// start's at pixel width w: exactly 1 at w_s and 0 at w_t, as the
// subtractions of equal widths are exact.
void SetToStart(const MoviePlan* plan, long double pixelWidth, mpfr_t toStart)
{
	mpfr_t span, end;
	mpfr_init2(span, kWideExtraBits);
	mpfr_init2(end, LDBL_MANT_DIG);
	mpfr_set_ld(end, plan->end.PixelWidth, MPFR_RNDN);
	mpfr_set_ld(toStart, pixelWidth, MPFR_RNDN);
	mpfr_sub(toStart, toStart, end, MPFR_RNDN);
	mpfr_set_ld(span, plan->start.PixelWidth, MPFR_RNDN);
	mpfr_sub(span, span, end, MPFR_RNDN);
	mpfr_div(toStart, toStart, span, MPFR_RNDN);
	mpfr_clear(end);
	mpfr_clear(span);
}

// The fractal record's constructor takes a title it may write to.
struct TitleCopy {
	explicit TitleCopy(const std::string& title)
	{
		size_t length = std::min(title.size(), sizeof text - 1);
		title.copy(text, length);
		text[length] = '\0';
	}
	char text[16];
};

} // namespace

status_t MoviePlanSet(const FractalText* target, const FractalText* start, long width,
	long height, long frames, MoviePlan* plan, std::string* reason)
{
	long form = target->view.FractalID;
	if (start != nullptr && start->view.FractalID != form) {
		*reason = std::string("the start is the form ") + FormOf(start->view.FractalID)->label
			+ ", the target " + FormOf(form)->label + ": a movie dives within one form";
		return B_BAD_VALUE;
	}
	if (width == 0)
		FractalTextViewSize(target, &width, &height);
	plan->width = width;
	plan->height = height;
	plan->frames = frames;
	plan->title = FractalTextTitle(target);
	plan->frameLeft = target->frame.left;
	plan->frameTop = target->frame.top;
	TitleCopy theTitle(plan->title);
	plan->target.reset(FractalTextNewFractal(target, theTitle.text));

	// Every bit of both regions, and 128 below the smallest key frame's
	// pixels (half a frame's).
	long viewWidth, viewHeight;
	FractalTextViewSize(target, &viewWidth, &viewHeight);
	long double smallest = WidePixelWidth(ExportPixelWidth(target->view.PixelWidth, viewWidth,
		width), target->view.PixelScale);
	double largest = std::max(1.0, Largest(target->view.TopLeft));
	long bits = PreciseComplexPrecision(&target->view.PreciseTopLeft);
	if (start != nullptr) {
		long startWidth, startHeight;
		FractalTextViewSize(start, &startWidth, &startHeight);
		smallest = std::min(smallest, WidePixelWidth(ExportPixelWidth(start->view.PixelWidth,
			startWidth, width), start->view.PixelScale));
		largest = std::max(largest, Largest(start->view.TopLeft));
		bits = std::max(bits, PreciseComplexPrecision(&start->view.PreciseTopLeft));
	} else {
		smallest = std::min(smallest, DefaultPixelWidth(form, width, height));
	}
	double keyPixelWidth;
	long keyScale;
	PixelWidthFromWide(smallest / 2, &keyPixelWidth, &keyScale);
	plan->bits = std::max(bits, RegionPrecision(std::ilogb(largest), keyPixelWidth, keyScale))
		+ kWideExtraBits;

	TextEnd(target, width, plan->bits, &plan->end);
	if (start != nullptr)
		TextEnd(start, width, plan->bits, &plan->start);
	else
		DefaultEnd(form, width, height, plan->bits, &plan->start);
	return B_OK;
}

long double MovieFramePixelWidth(const MoviePlan* plan, long k)
{
	return Between(plan->start.PixelWidth, plan->end.PixelWidth, k, plan->frames - 1);
}

void MovieFrameView(const MoviePlan* plan, long k, MovieView* view)
{
	long last = plan->frames - 1;
	double u = (double)k / (double)last;
	long double pixelWidth = MovieFramePixelWidth(plan, k);
	mpfr_t toStart;
	mpfr_init2(toStart, kWideExtraBits);
	if (plan->start.PixelWidth != plan->end.PixelWidth)
		SetToStart(plan, pixelWidth, toStart);
	else
		mpfr_set_d(toStart, k == last ? 0 : 1 - u, MPFR_RNDN);
	ViewBetween(plan, pixelWidth, u, toStart, view);
	mpfr_clear(toStart);
}

// By the pixel width alone, which tells the depth when the ends differ in
// it (as they do wherever key frames are made).
void MovieViewAt(const MoviePlan* plan, long double pixelWidth, MovieView* view)
{
	long double ws = plan->start.PixelWidth;
	long double wt = plan->end.PixelWidth;
	mpfr_t toStart;
	mpfr_init2(toStart, kWideExtraBits);
	double u = 0;
	if (ws != wt) {
		SetToStart(plan, pixelWidth, toStart);
		u = pixelWidth == wt ? 1 : (double)(std::log(pixelWidth / ws) / std::log(wt / ws));
	} else {
		mpfr_set_ui(toStart, 1, MPFR_RNDN);
	}
	ViewBetween(plan, pixelWidth, u, toStart, view);
	mpfr_clear(toStart);
}

status_t MovieRecordSet(const MoviePlan* plan, const MovieView* view, long scale,
	ExportRecord* theRecord, std::string* refusal)
{
	const Fractal* target = plan->target.get();
	long width = plan->width * scale;
	long height = plan->height * scale;
	long double p = view->PixelWidth / (long double)scale;
	double pixelWidth;
	long pixelScale;
	PixelWidthFromWide(p, &pixelWidth, &pixelScale);
	TitleCopy theTitle(plan->title);
	std::unique_ptr<Fractal> f;
	try {
		f.reset(new Fractal(target->FractalID + kFirstFormCode, theTitle.text));
		f->MaxModulus = target->MaxModulus;
		f->ConstantC = target->ConstantC;
		f->ConstantD = target->ConstantD;
		f->itsColouring = target->itsColouring;
	} catch (const Fractal::OutOfMemory&) {
		return B_NO_MEMORY;
	}
	f->MaxIterations = view->MaxIterations;
	f->PixelScale = pixelScale;
	PreciseComplexSetPrecision(plan->bits, &f->PreciseTopLeft);
	PreciseComplexSetPrecision(plan->bits, &f->PreciseBotRight);
	mpfr_set(f->PreciseTopLeft.real, view->centre.real, MPFR_RNDN);
	mpfr_set(f->PreciseTopLeft.imag, view->centre.imag, MPFR_RNDN);
	AddPixels(f->PreciseTopLeft.real, -(double)(width - 1) / 2, p);
	AddPixels(f->PreciseTopLeft.imag, (double)(height - 1) / 2, p);
	f->FitPrecise(pixelWidth, (double)(width - 1), (double)(height - 1), pixelScale);
	PreciseComplexToComplex(&f->PreciseTopLeft, &f->TopLeft);
	PreciseComplexToComplex(&f->PreciseBotRight, &f->BotRight);

	status_t status = ExportRecordSet(theRecord, f.get(), pixelWidth, width, height, width);
	if (status != B_OK)
		return status;
	BRect frame(plan->frameLeft, plan->frameTop,
		plan->frameLeft + (float)(width - 1 + kInfoBarWidth),
		plan->frameTop + (float)(height - 1 + kMenuBarHeight));
	FractalText theText;
	FractalTextFromFractal(f.get(), frame, view->NZooms, pixelWidth, &theText);
	if (refusal != nullptr && !(*refusal = FractalTextRefusal(&theText)).empty())
		return B_BAD_VALUE;
	CharBuffer theBuffer(160);
	FractalTextWrite(&theText, &theBuffer);
	if (theBuffer.errorFlag != CharBuffer::kNoError)
		return B_NO_MEMORY;
	theRecord->text.assign(theBuffer.theData, theBuffer.size - 1);
	theRecord->title = plan->title;
	return B_OK;
}

long MovieKeyCount(const MoviePlan* plan)
{
	long double ws = plan->start.PixelWidth;
	long halvings = 0;
	while (std::ldexp(ws, -(int)halvings) > plan->end.PixelWidth)
		halvings++;
	return std::max(halvings, 1L) + 1;
}

long double MovieKeyPixelWidth(const MoviePlan* plan, long j)
{
	if (j >= MovieKeyCount(plan) - 1)
		return plan->end.PixelWidth;
	return std::ldexp(plan->start.PixelWidth, -(int)j);
}

void MovieKeyPair(const MoviePlan* plan, long double pixelWidth, long* j, double* along)
{
	long last = MovieKeyCount(plan) - 1;
	long double halvings = std::log2(plan->start.PixelWidth / pixelWidth);
	long k = std::clamp((long)std::floor(halvings), 0L, last - 1);
	while (k > 0 && pixelWidth > MovieKeyPixelWidth(plan, k))
		k--;
	while (k < last - 1 && pixelWidth < MovieKeyPixelWidth(plan, k + 1))
		k++;
	long double wide = MovieKeyPixelWidth(plan, k);
	long double narrow = MovieKeyPixelWidth(plan, k + 1);
	*j = k;
	*along = std::clamp((double)(std::log(wide / pixelWidth) / std::log(wide / narrow)), 0.0,
		1.0);
}

MovieKeyPlace MovieKeyPlaceOf(const MovieView* frame, const MovieView* key, long resolution)
{
	long bits = std::max(PreciseComplexPrecision(&frame->centre),
		PreciseComplexPrecision(&key->centre)) + 1;
	// The centres' difference is divided by the key's pixel before it is
	// rounded to a double: deeper than doubles reach, it would round to 0.
	long double keyPixel = key->PixelWidth / (long double)resolution;
	mpfr_t d, pixel;
	mpfr_init2(d, bits);
	mpfr_init2(pixel, LDBL_MANT_DIG);
	mpfr_set_ld(pixel, keyPixel, MPFR_RNDN);
	mpfr_sub(d, frame->centre.real, key->centre.real, MPFR_RNDN);
	mpfr_div(d, d, pixel, MPFR_RNDN);
	double real = mpfr_get_d(d, MPFR_RNDN);
	mpfr_sub(d, frame->centre.imag, key->centre.imag, MPFR_RNDN);
	mpfr_div(d, d, pixel, MPFR_RNDN);
	double imag = mpfr_get_d(d, MPFR_RNDN);
	mpfr_clear(pixel);
	mpfr_clear(d);
	return {(double)(frame->PixelWidth / keyPixel), real, -imag};
}

std::string MovieFrameName(long k)
{
	char name[32];
	snprintf(name, sizeof name, "frame-%06ld.png", k);
	return name;
}

std::string MovieKeyName(long j)
{
	char name[32];
	snprintf(name, sizeof name, "key-%06ld.png", j);
	return name;
}

std::string MovieRefusal(const MoviePlan* plan, bool keyFrames)
{
	long double floor = DeepSmallestViewWidth() * (keyFrames ? 2 : 1);
	long double ws = plan->start.PixelWidth;
	long double wt = plan->end.PixelWidth;
	if (!(std::min(ws, wt) >= floor))
		return FormatText("the %s's pixel width at the frames' size, %.3Lg, is below %.3Lg, the "
			"deepest a movie reaches%s", ws < wt ? "start" : "target", std::min(ws, wt),
			floor, keyFrames ? " at key frames' pixels, half as wide" : "");
	if (keyFrames && !(wt < ws))
		return "key frames need a target deeper than the start";
	MovieView views[2];
	MovieFrameView(plan, 0, &views[0]);
	MovieFrameView(plan, plan->frames - 1, &views[1]);
	for (long scale = 1; scale <= (keyFrames ? 2 : 1); scale++) {
		for (const MovieView& view : views) {
			ExportRecord theRecord;
			std::string refusal;
			if (MovieRecordSet(plan, &view, scale, &theRecord, &refusal) == B_BAD_VALUE)
				return std::string(scale == 1 ? "a frame" : "a key frame, at twice the size,")
					+ " is too large: " + (refusal.empty() ? ExportStatusText(B_BAD_VALUE)
					: refusal);
		}
	}
	return std::string();
}
