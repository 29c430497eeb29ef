#ifndef FRACTAL_H
#define FRACTAL_H

#include <Geometry.h>
#include <StringView.h>
#include <TextView.h>
#include <View.h>

class BBitmap;
class BFile;
class CharBuffer;
class FractalParmView;
class FractalView;

// The record of one fractal: the map iterated, its escape radius and
// iteration limit, the map's constants and the region of the plane shown.
class Fractal {
public:
	class OutOfMemory {};

	Fractal(long theForm, char* theTitle);
	~Fractal();
	Fractal(const Fractal&) = delete;
	Fractal& operator=(const Fractal&) = delete;

	void ZoomFractal(long n, double zoom);
	CharBuffer* FractalToText(BFile* theFile);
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
};

// The view that shows one fractal's rendered image and navigates its region.
class FractalView : public BView {
public:
	FractalView(BRect frame, Fractal* theFractal);
	virtual ~FractalView();
	virtual void AttachedToWindow() override;
	virtual void Draw(BRect updateRect) override;
	virtual void MouseDown(BPoint point) override;
	virtual void KeyDown(const char* bytes, int32 numBytes) override;
	virtual void FrameResized(float width, float height) override;

	void ConstructBitMap();
	// Renders the fractal again into a fresh bitmap and asks for a redraw.
	// The previous image is kept when the new one cannot be made, and while
	// the view has no area nothing is rendered.
	void RenderNewBitMap();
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

// One editable parameter field of the information bar.
class FractalParmView : public BTextView {
public:
	FractalParmView(BRect frame, const char* name, BRect textRect, Fractal* f, long i,
		char* theStr);
	virtual ~FractalParmView();
	virtual void AttachedToWindow() override;
	virtual void KeyDown(const char* bytes, int32 numBytes) override;

	Fractal* itsFractal;
	long I;
};

#endif
