#include <WexlaWindows.h>

#include <Button.h>
#include <Font.h>
#include <Fractal.h>
#include <FractalWindow.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <OutOfMemory.h>
#include <PopUpMenu.h>
#include <StringView.h>

#include <cstring>
#include <new>

namespace {

const uint32 kOK = 1;
const uint32 kCancel = 2;
const uint32 kFirstForm = 3001;
const uint32 kLastForm = 3015;

// The pop-up's items, in form-code order from 3001.
const char* const kFormLabels[] = {
	"Mandelbrot Set",
	"Julia Set Z <-- Z*Z + C",
	"Julia Set Z <-- Z*Z + C/Z",
	"Julia Set Z <-- Z*Z + C/Z^2",
	"Julia Set Z <-- Z^3 + C",
	"Julia Set Z <-- Z^3 + C/Z",
	"Julia Set Z <-- Z^3 + C/Z^2",
	"Julia Set Z <-- Z^3 + C/Z^3",
	"Julia Set Z <-- C*Z + D/Z",
	"Julia Set Z <-- C*Z + D/Z^2",
	"Julia Set Z <-- C*Z*Z + D/Z^2",
	"Julia Set Z <-- C*exp(Z)",
	"Julia Set Z <-- C/sin(Z)",
	"Julia Set Z <-- C/cos(Z)",
	"Julia Set Z <-- C/tan(Z)",
};

BMenuBar* NewFormSelector(BRect labelFrame)
{
	BRect frame(labelFrame.right + 6, labelFrame.top + 3, labelFrame.right + 50,
		labelFrame.bottom);
	BMenuBar* selector = new BMenuBar(frame, "New Fractal Menu", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		B_ITEMS_IN_ROW, true);
	BPopUpMenu* forms = new BPopUpMenu("Mandelbrot Set", false, true, B_ITEMS_IN_COLUMN);
	for (uint32 code = kFirstForm; code <= kLastForm; code++)
		forms->AddItem(new BMenuItem(kFormLabels[code - kFirstForm], new BMessage(code)));
	selector->AddItem(forms);
	return selector;
}

} // namespace

NewObjectDialog::NewObjectDialog()
	: BWindow(BRect(200, 160, 600, 300), "New Fractal", B_TITLED_WINDOW, 0, B_CURRENT_WORKSPACE)
{
	whichFractal = kFirstForm;
	BRect b = Bounds();

	BButton* okButton = new BButton(BRect(b.right - 90, b.bottom - 65, b.right - 40, b.bottom - 25),
		"OKButton", "OK", new BMessage(kOK), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW | B_NAVIGABLE);
	AddChild(okButton);
	okButton->MakeDefault(true);

	AddChild(new BButton(BRect(b.left + 40, b.bottom - 60, b.left + 110, b.bottom - 30),
		"CancelButton", "Cancel", new BMessage(kCancel), B_FOLLOW_LEFT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW | B_NAVIGABLE));

	BStringView* label = new BStringView(BRect(b.left + 10, b.top + 20, b.left + 166, b.top + 40),
		"object", "Create New Fractal:", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	label->SetFont(be_bold_font, B_FONT_ALL);
	AddChild(label);

	AddChild(NewFormSelector(label->Frame()));
	Show();
}

NewObjectDialog::~NewObjectDialog() {}

// Only the pop-up's form codes count as a choice, so that a stray message
// cannot leave the dialog with a form the fractal record does not know.
void NewObjectDialog::MessageReceived(BMessage* theEvent)
{
	switch (theEvent->what) {
		case kOK:
			Hide();
			CreateNewFractal();
			Lock();
			Quit();
			break;
		case kCancel:
			Lock();
			Quit();
			break;
		default:
			if (theEvent->what >= kFirstForm && theEvent->what <= kLastForm)
				whichFractal = theEvent->what;
			BWindow::MessageReceived(theEvent);
			break;
	}
}

bool NewObjectDialog::QuitRequested()
{
	return true;
}

void NewObjectDialog::WindowActivated(bool active)
{
	BWindow::WindowActivated(active);
}

// Every new fractal window opens at the same place. When memory runs out the
// user is told and nothing is opened.
void NewObjectDialog::CreateNewFractal()
{
	BRect frame(150, 160, 550, 500);
	char title[64];
	if (whichFractal == kFirstForm)
		strcpy(title, "Mandelbrot");
	else
		strcpy(title, "Julia Set");

	Fractal* theFractal = nullptr;
	FractalWindow* window = nullptr;
	try {
		theFractal = new Fractal(whichFractal, title);
		window = new FractalWindow(frame, theFractal, title);
	} catch (const Fractal::OutOfMemory&) {
		delete theFractal;
		ShowOutOfMemoryAlert();
		return;
	} catch (const std::bad_alloc&) {
		delete theFractal;
		ShowOutOfMemoryAlert();
		return;
	}
	theFractal->itsView->DrawPixelWidth();
	window->Show();
}
