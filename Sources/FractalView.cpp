#include <Fractal.h>

#include <Bitmap.h>
#include <Font.h>
#include <cmath>

FractalView::FractalView(BRect frame, Fractal* theFractal)
	: BView(frame, "FractalView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE)
{
	itsFractal = theFractal;
	theFractal->itsView = this;
	itsBitMap = nullptr;

	double width = (float)(frame.right - frame.left);
	double height = (float)(frame.bottom - frame.top);
	Complex* topLeft = &theFractal->TopLeft;
	Complex* botRight = &theFractal->BotRight;
	double realExtent = botRight->real - topLeft->real;
	double imagExtent = topLeft->imag - botRight->imag;
	if (width > 0 && height > 0) {
		// The extent along the longer side stays; a square takes the vertical one.
		PixelWidth = width > height ? realExtent / width : imagExtent / height;
		botRight->real = topLeft->real + PixelWidth * width;
		botRight->imag = topLeft->imag - PixelWidth * height;
	} else if (width > 0) {
		// A view without area keeps the region as it is, so that it can be
		// fitted once the view has a size; the pixel width comes from the
		// side that has a length, or the whole vertical extent when none has.
		PixelWidth = realExtent / width;
	} else {
		PixelWidth = height > 0 ? imagExtent / height : imagExtent;
	}

	NZooms = 0;
	left = top = right = bottom = pixel = realOr = imagOr = nullptr;
	iter = modulus = nullptr;
	realC = imagC = realD = imagD = nullptr;
	RenderNewBitMap();
}

FractalView::~FractalView()
{
	delete itsBitMap;
}

void FractalView::AttachedToWindow()
{
	BView::AttachedToWindow();
	SetFont(be_plain_font, B_FONT_ALL);
	SetFontSize(7);
	BFont font;
	GetFont(&font);
	font.SetFace(B_CONDENSED_FACE);
	font.SetSpacing(B_STRING_SPACING);
	SetFont(&font, B_FONT_SPACING | B_FONT_FACE);
}

void FractalView::Draw(BRect)
{
	if (itsBitMap != nullptr)
		DrawBitmap(itsBitMap, BPoint(0, 0));
}

void FractalView::MouseDown(BPoint point)
{
	BRect b = Bounds();
	double xMid = (double)(float)(b.left + b.right) * 0.5;
	double yMid = (double)(float)(b.top + b.bottom) * 0.5;
	double dx = (point.x - xMid) * PixelWidth;
	double dy = (yMid - point.y) * PixelWidth;
	itsFractal->TopLeft.real += dx;
	itsFractal->TopLeft.imag += dy;
	itsFractal->BotRight.real += dx;
	itsFractal->BotRight.imag += dy;
	RenderNewBitMap();
	DrawLeft();
	DrawTop();
	DrawRight();
	DrawBottom();
	DrawCentre();
}

void FractalView::KeyDown(const char* bytes, int32 numBytes)
{
	BView::KeyDown(bytes, numBytes);
}

void FractalView::FrameResized(float width, float height)
{
	// A view without area keeps its pixel width and region and shows
	// nothing new until it has a size again.
	if (width <= 0 || height <= 0)
		return;
	Complex* topLeft = &itsFractal->TopLeft;
	Complex* botRight = &itsFractal->BotRight;
	// The extent along the shorter side stays; a square keeps the vertical one.
	if (width >= height)
		PixelWidth = (topLeft->imag - botRight->imag) / (double)height;
	else
		PixelWidth = (botRight->real - topLeft->real) / (double)width;
	botRight->real = topLeft->real + PixelWidth * width;
	botRight->imag = topLeft->imag - PixelWidth * height;
	RenderNewBitMap();
	DrawCentre();
	DrawLeft();
	DrawTop();
	DrawRight();
	DrawBottom();
	DrawPixelWidth();
}

void FractalView::RenderNewBitMap()
{
	BRect bounds = Bounds();
	if (bounds.Width() <= 0 || bounds.Height() <= 0)
		return;
	BBitmap* previous = itsBitMap;
	itsBitMap = nullptr;
	ConstructBitMap();
	if (itsBitMap == nullptr)
		itsBitMap = previous;
	else
		delete previous;
	Invalidate();
}

void Fractal::ZoomFractal(long n, double zoom)
{
	Complex mid = {(TopLeft.real + BotRight.real) * 0.5, (TopLeft.imag + BotRight.imag) * 0.5};
	Complex w = {(TopLeft.real - mid.real) * zoom, (TopLeft.imag - mid.imag) * zoom};
	TopLeft = {mid.real + w.real, mid.imag + w.imag};
	BotRight = {mid.real - w.real, mid.imag - w.imag};
	itsView->PixelWidth = itsView->PixelWidth * zoom;

	// Each step rounds before the next multiplies, halves away from zero.
	double factor = 0.9;
	if (zoom < 1) {
		itsView->NZooms += n;
		factor = 1.1;
	} else {
		itsView->NZooms -= n;
	}
	for (long step = 0; step < n; step++)
		MaxIterations = (long)std::round(MaxIterations * factor);

	itsView->RenderNewBitMap();
	itsView->DrawLeft();
	itsView->DrawTop();
	itsView->DrawRight();
	itsView->DrawBottom();
	itsView->DrawPixelWidth();
	itsView->DrawMaxIterations();
}
