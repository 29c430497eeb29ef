#include <Fractal.h>

#include <Alert.h>
#include <CharBuffer.h>
#include <Clipboard.h>

// Puts the fractal's text on the clipboard, less its final line feed.
void Fractal::CopyFractal()
{
	CharBuffer* theBuffer = FractalToText(nullptr);
	if (theBuffer->errorFlag != 0) {
		BAlert* theAlert = new BAlert("error", "An error occurred", "OK", nullptr, nullptr,
			B_WIDTH_AS_USUAL, B_INFO_ALERT);
		theAlert->Go();
	} else if (be_clipboard->Lock()) {
		be_clipboard->Clear();
		BMessage* theClip = be_clipboard->Data();
		if (theClip != nullptr)
			theClip->AddData("text/plain", B_MIME_TYPE, theBuffer->theData, theBuffer->size - 1,
				true, 1);
		be_clipboard->Commit();
		be_clipboard->Unlock();
	}
	delete theBuffer;
}
