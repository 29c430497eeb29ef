// The information bar: its value and parameter fields, laid out once, and the
// labels and rules drawn between them.

#include <Fractal.h>

#include <TextFormat.h>
#include <Font.h>
#include <string>

static BStringView* ValueField(BRect frame, const char* name, const std::string& text)
{
	BStringView* field
		= new BStringView(frame, name, text.c_str(), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	field->SetFontSize(10);
	return field;
}

static FractalParmView* EditField(BRect frame, const char* name, Fractal* f, long i,
	std::string text)
{
	FractalParmView* field
		= new FractalParmView(frame, name, frame.OffsetToCopy(0, 1), f, i, &text[0]);
	field->SetFontSize(10);
	return field;
}

static void SetFace(BView* view, BFont* font, uint16 face)
{
	font->SetFace(face);
	view->SetFont(font, B_FONT_FACE);
}

FractalInfoView::FractalInfoView(BRect frame, Fractal* f)
	: BView(frame, "InfoBarView", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM,
		B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW)
{
	FractalID = f->FractalID;
	double centreReal = (f->TopLeft.real + f->BotRight.real) * 0.5;
	double centreImag = (f->TopLeft.imag + f->BotRight.imag) * 0.5;

	BRect r(4, 47, frame.right - 2, 61);
	AddChild(ValueField(r, "left", FormatText("L: %.8f", f->TopLeft.real)));
	r.OffsetBy(0, 14);
	AddChild(ValueField(r, "top", FormatText("T: %.8f i", f->TopLeft.imag)));
	r.OffsetBy(0, 14);
	AddChild(ValueField(r, "right", FormatText("R: %.8f", f->BotRight.real)));
	r.OffsetBy(0, 14);
	AddChild(ValueField(r, "bottom", FormatText("B: %.8f i", f->BotRight.imag)));
	r.OffsetBy(0, 32);
	r.left += 4;
	AddChild(ValueField(r, "centreRe", FormatText("%9.7f +", centreReal)));
	r.OffsetBy(0, 14);
	AddChild(ValueField(r, "centreIm", FormatText("%9.7f i", centreImag)));
	r.OffsetBy(0, 31);
	r.left += 4;
	// The pixel width exists only once the fractal view is built; its
	// creator fills this field.
	AddChild(ValueField(r, "pixel", " "));
	r.OffsetBy(0, 30);
	AddChild(EditField(r, "iter", f, 0, FormatText("%ld", f->MaxIterations)));
	r.OffsetBy(0, 30);
	AddChild(EditField(r, "modulus", f, 0, FormatText("%f", f->MaxModulus)));
	if (FractalID == kMandelbrotSet)
		return;
	r.OffsetBy(0, 30);
	AddChild(EditField(r, "realC", f, 1, FormatText("%.8f +", f->ConstantC.real)));
	r.OffsetBy(0, 14);
	AddChild(EditField(r, "imagC", f, 2, FormatText("%.8f i", f->ConstantC.imag)));
	r.OffsetBy(0, 30);
	AddChild(EditField(r, "realD", f, 1, FormatText("%.8f +", f->ConstantD.real)));
	r.OffsetBy(0, 14);
	AddChild(EditField(r, "imagD", f, 2, FormatText("%.8f i", f->ConstantD.imag)));
}

FractalInfoView::~FractalInfoView() {}

BFont MapTextFont()
{
	BFont font = CondensedFont(10);
	font.SetFamily("DejaVu Sans Condensed");
	font.SetFace(B_REGULAR_FACE);
	return font;
}

void FractalInfoView::AttachedToWindow()
{
	BView::AttachedToWindow();
	BFont font = CondensedFont(10);
	SetFont(&font, B_FONT_ALL);
}

void FractalInfoView::Draw(BRect)
{
	struct Label {
		const char* text;
		float baseline;
		float line;
	};
	static const Label kLabels[] = {{"Fractal region:", 44, 106}, {"Centre:", 120, 151},
		{"Pixel Width:", 165, 182}, {"Max Iterations:", 196, 212}, {"Max Modulus:", 226, 242},
		{"Constant C:", 256, 286}, {"Constant D:", 300, 330}};
	// The Mandelbrot set has no constants, so its bar stops after the modulus.
	const int labelCount = FractalID == kMandelbrotSet ? 5 : 7;

	BRect bounds = Bounds();
	float right = bounds.right;
	BFont font;
	GetFont(&font);
	SetPenSize(2);

	SetFace(this, &font, B_BOLD_FACE);
	MovePenTo(1, 12);
	DrawString(FractalID == kMandelbrotSet ? "Mandelbrot set" : "Julia set");
	SetFace(this, &font, B_REGULAR_FACE);
	if (const FractalForm* form = FormOf(FractalID)) {
		BFont mapFont = MapTextFont();
		SetFont(&mapFont);
		MovePenTo(5, 26);
		DrawString(form->mapText);
		SetFont(&font);
	}
	StrokeLine(BPoint(0, 30), BPoint(right, 30));

	for (int k = 0; k < labelCount; k++) {
		MovePenTo(2, kLabels[k].baseline);
		SetFace(this, &font, B_BOLD_FACE);
		DrawString(kLabels[k].text);
		SetFace(this, &font, B_REGULAR_FACE);
		StrokeLine(BPoint(0, kLabels[k].line), BPoint(right, kLabels[k].line));
	}

	StrokeLine(BPoint(right, 0), BPoint(right, bounds.bottom));
	SetPenSize(1);
}

