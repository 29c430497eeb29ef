// Go To...: the dialog that shows the centre with every digit the precise
// region holds and the pixel width, and takes a place typed or pasted there;
// the window going to it as a zoom would.

#include <FractalWindow.h>

#include <Beep.h>
#include <DeepRender.h>
#include <DialogParts.h>
#include <Fractal.h>
#include <FractalLimits.h>
#include <FractalTextCorner.h>
#include <StringView.h>
#include <TextFormat.h>
#include <WexlaWindows.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr float kDialogWidth = 560;
constexpr float kDialogHeight = 175;
// Enough for every digit of the deepest centre, with room for a long paste.
constexpr int32 kFieldBytes = 4000;

// The number a field holds, without the blanks around it; false unless the
// whole of it is one finite number as strtod reads it.
bool FieldNumberText(const char* text, std::string* number)
{
	std::string s = text;
	size_t first = s.find_first_not_of(" \t\r\n");
	size_t last = s.find_last_not_of(" \t\r\n");
	if (first == std::string::npos)
		return false;
	*number = s.substr(first, last - first + 1);
	char* end = nullptr;
	double x = strtod(number->c_str(), &end);
	return end == number->c_str() + number->size() && std::isfinite(x);
}

// The centre of the precise region, exactly.
PreciseComplex PreciseCentre(const Fractal* f)
{
	PreciseComplex centre(PreciseComplexPrecision(&f->PreciseTopLeft) + 1);
	mpfr_add(centre.real, f->PreciseTopLeft.real, f->PreciseBotRight.real, MPFR_RNDN);
	mpfr_div_2ui(centre.real, centre.real, 1, MPFR_RNDN);
	mpfr_add(centre.imag, f->PreciseTopLeft.imag, f->PreciseBotRight.imag, MPFR_RNDN);
	mpfr_div_2ui(centre.imag, centre.imag, 1, MPFR_RNDN);
	return centre;
}

BTextView* AddRow(BView* panel, float top, const char* label, const char* name,
	const std::string& text)
{
	panel->AddChild(new BStringView(BRect(10, top, 95, top + 20), "label", label));
	BTextView* field = new EditedField(BRect(100, top, panel->Bounds().right - 10, top + 20),
		name, kFieldBytes, kMsgGoToEdited);
	field->SetText(text.c_str());
	panel->AddChild(field);
	return field;
}

} // namespace

std::string ReadGoToPlace(const char* real, const char* imag, const char* pixel, float width,
	float height, PreciseComplex* centre, double* pixelWidth, long* scale)
{
	std::string number;
	if (!FieldNumberText(pixel, &number))
		return "The pixel width is not a number.";
	*pixelWidth = strtod(number.c_str(), nullptr);
	ScalePixelWidthRead(number, pixelWidth, scale);
	long double wide = WidePixelWidth(*pixelWidth, *scale);
	if (!(wide >= DeepSmallestViewWidth() && wide <= kMaxPixelWidth))
		return FormatText("The pixel width must lie from %Lg to %g.", kDeepSmallestPixelWidth,
			kMaxPixelWidth);
	Complex c;
	if (!FieldNumberText(real, &number))
		return "The real part is not a number.";
	CornerPartRead(number, *pixelWidth, *scale, &c.real, centre->real);
	if (!FieldNumberText(imag, &number))
		return "The imaginary part is not a number.";
	CornerPartRead(number, *pixelWidth, *scale, &c.imag, centre->imag);
	double plainWidth = PlainPixelWidth(*pixelWidth, *scale);
	Complex topLeft = TopLeftAbout(c, plainWidth, width, height);
	if (!RegionFits(topLeft, *pixelWidth, *scale))
		return FormatText("The view about that centre reaches beyond %g.", kMaxCoordinate);
	return "";
}

GoToDialog::GoToDialog(BRect frame, BMessenger target, const Fractal* f)
	:
	BWindow(frame, "Go To", B_TITLED_WINDOW, 0, B_CURRENT_WORKSPACE),
	fTarget(target)
{
	AddMainMenuShortcuts(this);
	BView* panel = AddDialogPanel(this);
	PreciseComplex centre = PreciseCentre(f);
	BRect bounds = f->itsView->Bounds();
	fWidth = bounds.Width();
	fHeight = bounds.Height();
	fReal = AddRow(panel, 15, "Real:", "real", PreciseDecimalText(centre.real));
	fImag = AddRow(panel, 45, "Imaginary:", "imag", PreciseDecimalText(centre.imag));
	fPixel = AddRow(panel, 75, "Pixel width:", "pixel",
		WidePixelWidthText("%.*Lg", 1, 17, f->itsView->PixelWidth, f->PixelScale));
	fMessage = new BStringView(BRect(10, 105, panel->Bounds().right - 10, 125), "message", "");
	panel->AddChild(fMessage);
	AddDialogButtons(panel, "OK", kMsgGoToOK, kMsgGoToCancel);
	fReal->SelectAll();
	fReal->MakeFocus(true);
	Show();
}

void GoToDialog::MessageReceived(BMessage* theEvent)
{
	switch (theEvent->what) {
		case kMsgGoToEdited:
			fMessage->SetText("");
			break;
		case kMsgGoToOK: {
			PreciseComplex centre;
			double pixelWidth;
			long scale;
			std::string refusal = ReadGoToPlace(fReal->Text(), fImag->Text(), fPixel->Text(),
				fWidth, fHeight, &centre, &pixelWidth, &scale);
			if (!refusal.empty()) {
				fMessage->SetText(refusal.c_str());
				break;
			}
			BMessage answer(kMsgGoToChosen);
			answer.AddString("real", fReal->Text());
			answer.AddString("imag", fImag->Text());
			answer.AddString("pixel", fPixel->Text());
			AnswerDialog(this, fTarget, &answer);
			break;
		}
		case kMsgGoToCancel:
			CloseDialog(this);
			break;
		default:
			BWindow::MessageReceived(theEvent);
			break;
	}
}

void FractalWindow::ShowGoToDialog()
{
	new GoToDialog(DialogFrame(this, kDialogWidth, kDialogHeight), BMessenger(this), itsFractal);
}

// The place is read again for the view as it is now; one that no longer
// fits it rings the bell and changes nothing.
void FractalWindow::ApplyGoTo(BMessage* theEvent)
{
	const char* real = nullptr;
	const char* imag = nullptr;
	const char* pixel = nullptr;
	if (theEvent->FindString("real", &real) != B_OK || theEvent->FindString("imag", &imag) != B_OK
		|| theEvent->FindString("pixel", &pixel) != B_OK)
		return;
	BRect bounds = itsFractal->itsView->Bounds();
	PreciseComplex centre;
	double pixelWidth;
	long scale;
	if (!ReadGoToPlace(real, imag, pixel, bounds.Width(), bounds.Height(), &centre, &pixelWidth,
			&scale)
			 .empty()
		|| !itsFractal->GoTo(&centre, pixelWidth, scale))
		beep();
}
