// The fractal text reader: the walk over the buffer's records, their
// conversion into fractal windows, and the entry point that guards it against
// running out of memory.

#include <CharBuffer.h>

#include <Alert.h>
#include <Fractal.h>
#include <FractalText.h>
#include <FractalWindow.h>
#include <cstring>
#include <new>

namespace {

void ShowReadFailure()
{
	BAlert* theAlert = new BAlert("Fractal", "Unable to read fractal", "OK", nullptr, nullptr,
		B_WIDTH_AS_USUAL, B_INFO_ALERT);
	theAlert->Go();
}

// Opens the record's window at its saved frame and scale. The window is not
// running yet, so its view is changed without a lock.
void OpenFractalWindow(FractalText* theText, Fractal* f, char* theTitle)
{
	FractalWindow* theWindow = new FractalWindow(theText->frame, f, theTitle);
	FractalView* v = f->itsView;
	v->NZooms = theText->NZooms;
	v->PixelWidth = theText->PixelWidth;
	v->Refresh(FractalView::kRefreshImage | FractalView::kRefreshPixelWidth);
	theWindow->Show();
}

// Opens a window for each record read and shows the alert for each refused.
class WindowOpener : public FractalRecordHandler {
public:
	void RecordRead(FractalText* theText) override
	{
		fRecords++;
		char theTitle[16];
		strcpy(theTitle, FractalTextTitle(theText));
		Fractal* f;
		try {
			f = FractalTextNewFractal(theText, theTitle);
		} catch (Fractal::OutOfMemory&) {
			ShowReadFailure();
			return;
		}
		OpenFractalWindow(theText, f, theTitle);
	}

	void RecordRefused() override
	{
		fRecords++;
		ShowReadFailure();
	}

	long Records() const { return fRecords; }

private:
	long fRecords = 0;
};

}

FractalRecordHandler::~FractalRecordHandler()
{
}

// A refused record leaves errorFlag as the reading left it: after a number
// that did not convert the walk ends, otherwise it goes on from where the
// reading stopped.
void CharBuffer::ReadRecords(FractalRecordHandler* theHandler)
{
	errorFlag = kNoRecord;
	for (;;) {
		char c = Lookahead();
		if (c != '$' && c != '&')
			return;
		if (c == '$') {
			SkipLine();
			if (Lookahead() != '&')
				return;
		}
		char* theLine = ReadLine();
		if (theLine == nullptr)
			return;
		bool isRecord = strncmp(theLine, "&Fract", 6) == 0;
		delete[] theLine;
		if (!isRecord)
			continue;
		errorFlag = kNoError;
		FractalText theText;
		if (FractalTextRead(this, &theText)) {
			errorFlag = kNoError;
			theHandler->RecordRead(&theText);
		} else {
			theHandler->RecordRefused();
		}
		if (errorFlag != kNoError)
			return;
	}
}

void CharBuffer::ConvertText()
{
	WindowOpener theOpener;
	ReadRecords(&theOpener);
}

void ReadFractalText(CharBuffer* theBuffer, bool needsRecord)
{
	WindowOpener theOpener;
	try {
		theBuffer->ReadRecords(&theOpener);
	} catch (const Fractal::OutOfMemory&) {
		ShowOutOfMemoryAlert();
		return;
	} catch (const std::bad_alloc&) {
		ShowOutOfMemoryAlert();
		return;
	}
	if (needsRecord && theOpener.Records() == 0)
		ShowReadFailure();
}
