// The fractal window's Colours menu: the system's table and the built-in
// gradients, Smooth Colouring, denser and sparser colours, the shift, Cycle
// Colours and the interior colour. Every command changes the fractal's
// colouring and colours the picture again from its counts, without
// iterating (FractalView::Recolour).

#include <FractalWindow.h>

#include "ColourCycler.h"

#include <ColouringChoices.h>
#include <Entry.h>
#include <FilePanel.h>
#include <Fractal.h>
#include <Gradients.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <WexlaApplication.h>

#include <cstring>

namespace {

struct InteriorChoice {
	const char* label;
	rgb_color colour;
};

const InteriorChoice kInteriors[] = {
	{"Black", {0, 0, 0, 255}},
	{"White", {255, 255, 255, 255}},
	{"Midnight Blue", {12, 16, 60, 255}},
	{"Grey", {128, 128, 128, 255}},
};

constexpr int32 kInteriorCount = sizeof(kInteriors) / sizeof(kInteriors[0]);

BMessage* GradientMessage(const char* name)
{
	BMessage* message = new BMessage(kMsgColoursGradient);
	message->AddString("gradient", name);
	return message;
}

BMessage* InteriorMessage(int32 index)
{
	BMessage* message = new BMessage(kMsgColoursInterior);
	message->AddInt32("interior", index);
	return message;
}

} // namespace

// Shortcut letters go with the command key, which the platform adds.
void FractalWindow::AddColoursMenu(BMenuBar* menuBar)
{
	itsColoursMenu = new BMenu("Colours", B_ITEMS_IN_COLUMN);
	itsColoursMenu->AddItem(new BMenuItem(kClassicPaletteName, new BMessage(kMsgColoursClassic)));
	for (long g = 0; g < BuiltInGradientCount(); g++)
		itsColoursMenu->AddItem(new BMenuItem(BuiltInGradientName(g),
			GradientMessage(BuiltInGradientName(g))));
	itsColoursMenu->AddSeparatorItem();
	itsColoursMenu->AddItem(new BMenuItem("Smooth Colouring", new BMessage(kMsgColoursSmooth)));
	itsColoursMenu->AddItem(new BMenuItem("Denser Colours", new BMessage(kMsgColoursDenser),
		'D', 0));
	itsColoursMenu->AddItem(new BMenuItem("Sparser Colours", new BMessage(kMsgColoursSparser),
		'F', 0));
	itsColoursMenu->AddItem(new BMenuItem("Shift Colours Forward",
		new BMessage(kMsgColoursShiftForward), 'K', 0));
	itsColoursMenu->AddItem(new BMenuItem("Shift Colours Back",
		new BMessage(kMsgColoursShiftBack), 'J', 0));
	itsColoursMenu->AddItem(new BMenuItem("Cycle Colours", new BMessage(kMsgColoursCycle),
		'Y', 0));
	BMenu* interior = new BMenu("Interior Colour", B_ITEMS_IN_COLUMN);
	for (int32 k = 0; k < kInteriorCount; k++)
		interior->AddItem(new BMenuItem(kInteriors[k].label, InteriorMessage(k)));
	itsColoursMenu->AddItem(interior);
	itsColoursMenu->AddSeparatorItem();
	itsColoursMenu->AddItem(new BMenuItem("Load Palette...", new BMessage(kMsgLoadPalette)));
	menuBar->AddItem(itsColoursMenu);
	MarkColours();
}

void FractalWindow::MarkColours()
{
	if (itsFractal == nullptr)
		return;
	const Colouring& colouring = itsFractal->itsColouring;
	for (int32 k = 0; k < itsColoursMenu->CountItems(); k++) {
		BMenuItem* item = itsColoursMenu->ItemAt(k);
		BMessage* message = item->Message();
		if (message == nullptr)
			continue;
		const char* name = nullptr;
		if (message->what == kMsgColoursClassic)
			item->SetMarked(colouring.palette.empty());
		else if (message->what == kMsgColoursGradient
			&& message->FindString("gradient", &name) == B_OK)
			item->SetMarked(!colouring.palette.empty() && colouring.paletteName == name);
		else if (message->what == kMsgColoursSmooth)
			item->SetMarked(colouring.smooth);
		else if (message->what == kMsgColoursCycle)
			item->SetMarked(itsCycler != nullptr);
	}
	BMenuItem* interior = itsColoursMenu->FindItem("Interior Colour");
	BMenu* choices = interior != nullptr ? interior->Submenu() : nullptr;
	for (int32 k = 0; choices != nullptr && k < choices->CountItems() && k < kInteriorCount; k++)
		choices->ItemAt(k)->SetMarked(colouring.interior == kInteriors[k].colour);
}

bool FractalWindow::ColoursCommand(BMessage* theEvent)
{
	if (itsFractal == nullptr)
		return theEvent->what == kMsgColoursCycleFrame;
	Colouring& colouring = itsFractal->itsColouring;
	const char* name = nullptr;
	int32 index = 0;
	switch (theEvent->what) {
		case kMsgColoursClassic:
			ChooseClassicColours(&colouring);
			break;
		case kMsgColoursGradient:
			if (theEvent->FindString("gradient", &name) != B_OK
				|| !ChooseGradient(&colouring, name))
				return true;
			break;
		case kMsgColoursSmooth:
			colouring.smooth = !colouring.smooth;
			break;
		case kMsgColoursDenser:
			ScaleDensity(&colouring, 1 / kDensityStep);
			break;
		case kMsgColoursSparser:
			ScaleDensity(&colouring, kDensityStep);
			break;
		case kMsgColoursShiftForward:
			ShiftColours(&colouring, kShiftStep);
			break;
		case kMsgColoursShiftBack:
			ShiftColours(&colouring, -kShiftStep);
			break;
		case kMsgColoursCycle:
			if (itsCycler != nullptr) {
				StopCycling();
			} else {
				itsCycleShift = colouring.shift;
				itsCycler = new ColourCycler(BMessenger(this), kMsgColoursCycleFrame);
			}
			MarkColours();
			return true;
		case kMsgColoursCycleFrame:
			if (itsCycler == nullptr)
				return true;
			// The shift follows the clock, so the rate stays steady however
			// many frames a busy window misses.
			colouring.shift = itsCycleShift;
			ShiftColours(&colouring, itsCycler->PassesTurned());
			itsFractal->itsView->RecolourFromCounts();
			itsCycler->FrameTaken();
			return true;
		case kMsgLoadPalette:
			ShowPalettePanel();
			return true;
		case kMsgLoadPaletteChosen:
			LoadPalette(theEvent);
			return true;
		case kMsgColoursInterior:
			if (theEvent->FindInt32("interior", &index) != B_OK || index < 0
				|| index >= kInteriorCount)
				return true;
			colouring.interior = kInteriors[index].colour;
			break;
		default:
			return false;
	}
	ColouringChanged();
	return true;
}

// A change made while cycling moves the palette from where it is now.
void FractalWindow::ColouringChanged()
{
	itsCycleShift = itsFractal->itsColouring.shift;
	if (itsCycler != nullptr)
		itsCycleShift -= itsCycler->PassesTurned();
	MarkColours();
	itsFractal->itsView->ColouringChanged();
}

void FractalWindow::StopCycling()
{
	delete itsCycler;
	itsCycler = nullptr;
	MarkColours();
}

void FractalWindow::ShowPalettePanel()
{
	if (itsPalettePanel == nullptr) {
		BMessenger self(this);
		BMessage chosen(kMsgLoadPaletteChosen);
		itsPalettePanel = new BFilePanel(B_OPEN_PANEL, &self, nullptr, 0, false, &chosen);
	}
	itsPalettePanel->Show();
}

void FractalWindow::LoadPalette(BMessage* theEvent)
{
	entry_ref ref;
	if (itsFractal == nullptr || theEvent->FindRef("refs", &ref) != B_OK)
		return;
	std::string reason;
	if (!ChoosePaletteFile(&itsFractal->itsColouring, ref.Path().c_str(), &reason)) {
		ShowFileError("load palette", ref.name.c_str(), reason.c_str());
		return;
	}
	ColouringChanged();
}
