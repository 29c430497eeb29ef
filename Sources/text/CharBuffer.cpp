// The buffer's making and unmaking: an empty array of a given capacity, text
// wrapped as it is, a whole file read in, and the release of the array.

#include <CharBuffer.h>

#include <Alert.h>
#include <Debug.h>
#include <File.h>
#include <cstring>
#include <new>

CharBuffer::CharBuffer()
{
	Allocate(2048);
}

CharBuffer::CharBuffer(long newSize)
{
	Allocate(newSize);
}

CharBuffer::CharBuffer(char* newContents)
{
	long length = (long)strlen(newContents);
	theData = newContents;
	readHead = theData;
	writeHead = theData + length;
	itsFile = nullptr;
	maxSize = length;
	size = length;
	errorFlag = kNoError;
	noData = 0;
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

// Reads the whole file into a new array, terminated after the data.
CharBuffer::CharBuffer(BFile* theFile)
{
	HoldNoData();
	itsFile = theFile;
	errorFlag = kNoError;
	off_t fileSize = 0;
	status_t status = theFile->GetSize(&fileSize);
	if (status != B_OK) {
		errorFlag = status;
		return;
	}
	char* contents = new (std::nothrow) char[fileSize + 1];
	if (contents == nullptr) {
		errorFlag = kOutOfMemory;
		return;
	}
	off_t position = theFile->Seek(0, SEEK_SET);
	if (position < 0) {
		delete[] contents;
		errorFlag = (long)position;
		return;
	}
	ssize_t bytesRead = theFile->Read(contents, fileSize);
	if (bytesRead < 0)
		bytesRead = 0;
	contents[bytesRead] = 0;
	theData = contents;
	readHead = theData;
	writeHead = theData + bytesRead;
	maxSize = bytesRead;
	size = bytesRead;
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

void CharBuffer::InitBuffer(long Max, BFile* theFile)
{
	itsFile = theFile;
	errorFlag = kNoError;
	size = 0;
	if (theData == nullptr)
		return;
	maxSize = Max;
	readHead = writeHead = theData;
	*theData = 0;
}
