// The buffer's making and unmaking: an empty array of a given capacity, text
// wrapped as it is, and the release of the array.

#include <CharBuffer.h>

#include <Alert.h>
#include <Debug.h>
#include <new>

CharBuffer::CharBuffer(long newSize)
{
	Allocate(newSize);
}

CharBuffer::CharBuffer(char* newContents, long newSize)
{
	theData = newContents;
	readHead = theData;
	writeHead = theData + newSize - 1;
	itsFile = nullptr;
	maxSize = newSize;
	size = newSize;
	errorFlag = kNoError;
	noData = 0;
}

CharBuffer::~CharBuffer()
{
	if (itsFile != nullptr) {
		BAlert* theAlert = new BAlert("file not null", "itsFile not null!!!!", "OK", nullptr, nullptr,
			B_WIDTH_AS_USUAL, B_INFO_ALERT);
		theAlert->Go();
		debugger(" asdf ");
	}
	delete[] theData;
	theData = nullptr;
}

void CharBuffer::Allocate(long newSize)
{
	HoldNoData();
	itsFile = nullptr;
	errorFlag = kNoError;
	char* contents = newSize >= 1 ? new (std::nothrow) char[newSize] : nullptr;
	if (contents == nullptr) {
		errorFlag = kOutOfMemory;
		return;
	}
	theData = contents;
	readHead = writeHead = theData;
	*theData = 0;
	maxSize = newSize;
}

// A buffer without an array: both cursors rest on a terminator of its own,
// so that every read operation finds the end of the data.
void CharBuffer::HoldNoData()
{
	noData = 0;
	theData = nullptr;
	readHead = writeHead = &noData;
	maxSize = 0;
	size = 0;
}
