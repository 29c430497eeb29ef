#include <OutOfMemory.h>

#include <Alert.h>
#include <CharBuffer.h>
#include <Fractal.h>

#include <new>

void ShowOutOfMemoryAlert()
{
	BAlert* alert = new BAlert("out of memory", "Ran out of memory creating fractal", "OK",
		nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
}

void ReadFractalText(CharBuffer* theBuffer)
{
	try {
		theBuffer->ConvertText();
	} catch (const Fractal::OutOfMemory&) {
		ShowOutOfMemoryAlert();
	} catch (const std::bad_alloc&) {
		ShowOutOfMemoryAlert();
	}
}
