// One editable parameter field of the information bar: the keys it takes, and
// applying every field's value when Tab or Enter is pressed.

#include <Fractal.h>

#include <Font.h>
#include <cstdio>

FractalParmView::FractalParmView(BRect frame, const char* name, BRect textRect, Fractal* f,
	long i, char* theStr)
	: BTextView(frame, name, textRect, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE)
{
	itsFractal = f;
	I = i;
	SetMaxBytes(16);
	SetText(theStr, nullptr);
}

FractalParmView::~FractalParmView() {}

void FractalParmView::AttachedToWindow()
{
	BTextView::AttachedToWindow();
	SetFont(be_plain_font, B_FONT_ALL);
	BFont font = CondensedFont(10);
	SetFontAndColor(&font, B_FONT_ALL, nullptr);
}

// Reads an iteration limit from the field; true when it is in range and new.
static bool ReadLimit(FractalParmView* field, long* value)
{
	long n;
	if (sscanf(field->Text(), "%ld", &n) != 1 || n < 10 || n > 10000 || n == *value)
		return false;
	*value = n;
	return true;
}

// Reads a real value from the field; true when it lies in [low, high] and is new.
static bool ReadValue(FractalParmView* field, double low, double high, double* value)
{
	double x;
	if (sscanf(field->Text(), "%lf", &x) != 1 || !(x >= low && x <= high) || x == *value)
		return false;
	*value = x;
	return true;
}

// Takes every field's value that is in range and differs from the current
// one, rewrites the fields in their standard form and renders again when
// anything changed.
static void ApplyEdits(Fractal* f)
{
	FractalView* v = f->itsView;
	bool redo = false;
	if (ReadLimit(v->iter, &f->MaxIterations))
		redo = true;
	if (v->realC != nullptr) {
		if (ReadValue(v->realC, -2, 2, &f->ConstantC.real))
			redo = true;
		if (ReadValue(v->imagC, -2, 2, &f->ConstantC.imag))
			redo = true;
	}
	if (v->realD != nullptr) {
		if (ReadValue(v->realD, -2, 2, &f->ConstantD.real))
			redo = true;
		if (ReadValue(v->imagD, -2, 2, &f->ConstantD.imag))
			redo = true;
	}
	if (ReadValue(v->modulus, 1, 20, &f->MaxModulus))
		redo = true;

	uint32 fields = FractalView::kRefreshIterations | FractalView::kRefreshModulus
		| FractalView::kRefreshConstants;
	v->Refresh(redo ? fields | FractalView::kRefreshImage : fields);
}

void FractalParmView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1)
		return;
	char key = bytes[0];
	if (key == B_TAB || key == B_ENTER) {
		ApplyEdits(itsFractal);
		return;
	}
	bool editing = key == '-' || key == B_BACKSPACE || key == '.' || (key >= '0' && key <= '9');
	if (editing)
		BTextView::KeyDown(bytes, numBytes);
}
