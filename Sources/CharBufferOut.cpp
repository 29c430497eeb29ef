#include <CharBuffer.h>

#include <Alert.h>
#include <CommonUtils.h>
#include <Debug.h>
#include <File.h>
#include <algorithm>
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
	errorFlag = 0;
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
	errorFlag = 0;
	noData = 0;
}

// Reads the whole file into a new array, terminated after the data.
CharBuffer::CharBuffer(BFile* theFile)
{
	HoldNoData();
	itsFile = theFile;
	errorFlag = 0;
	off_t fileSize = 0;
	status_t status = theFile->GetSize(&fileSize);
	if (status != B_OK) {
		errorFlag = status;
		return;
	}
	char* contents = new (std::nothrow) char[fileSize + 1];
	if (contents == nullptr) {
		errorFlag = 1;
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
	errorFlag = 0;
	char* contents = newSize >= 1 ? new (std::nothrow) char[newSize] : nullptr;
	if (contents == nullptr) {
		errorFlag = 1;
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
	errorFlag = 0;
	size = 0;
	if (theData == nullptr)
		return;
	maxSize = Max;
	readHead = writeHead = theData;
	*theData = 0;
}

void CharBuffer::WriteToBuffer(char* newStuff)
{
	Append(newStuff, (long)strlen(newStuff), false);
}

void CharBuffer::WriteToBuffer(char* newStuff, long newLength)
{
	Append(newStuff, newLength, true);
}

void CharBuffer::WriteNewLine()
{
	AppendChar('\n');
}

void CharBuffer::WriteTab()
{
	AppendChar('\t');
}

void CharBuffer::WriteToFile()
{
	if (itsFile == nullptr || theData == nullptr)
		return;
	if (!SpillToFile(size))
		return;
	size = 0;
	writeHead = theData;
	*writeHead = 0;
}

status_t CharBuffer::ResetBuffer()
{
	size = 0;
	errorFlag = 0;
	readHead = writeHead = theData != nullptr ? theData : &noData;
	if (itsFile == nullptr)
		return B_OK;
	off_t position = itsFile->Seek(0, SEEK_SET);
	if (position < 0)
		return (status_t)position;
	return itsFile->SetSize(0);
}

void CharBuffer::MarkEnd()
{
	// After a failed spill the write cursor stands just past a full array.
	if (theData != nullptr && writeHead < theData + maxSize)
		*writeHead = 0;
}

// Appends newLength bytes, growing the array in memory or, with a linked
// file, writing every full array to the file and starting over. There is
// always room for the terminator after the text.
void CharBuffer::Append(const char* newStuff, long newLength, bool rewindRead)
{
	if (theData == nullptr)
		return;
	if (size + newLength + 1 > maxSize && itsFile == nullptr && !Grow(size + newLength + 1))
		return;
	if (size + newLength + 1 <= maxSize) {
		memcpy(writeHead, newStuff, newLength);
		writeHead += newLength;
		*writeHead = 0;
		size += newLength;
		return;
	}
	long done = 0;
	for (;;) {
		long piece = std::min(maxSize - size, newLength - done);
		memcpy(writeHead, newStuff + done, piece);
		writeHead += piece;
		size += piece;
		done += piece;
		if (size < maxSize)
			break;
		if (!SpillToFile(maxSize))
			return;
		size = 0;
		writeHead = theData;
		if (rewindRead)
			readHead = theData;
	}
	*writeHead = 0;
}

void CharBuffer::AppendChar(char c)
{
	if (theData == nullptr)
		return;
	if (size >= maxSize - 1) {
		if (itsFile == nullptr) {
			if (!Grow(size + 2))
				return;
		} else if (size == 0) {
			// An array of one byte holds only the terminator: every
			// character goes straight through to the file.
			Append(&c, 1, false);
			return;
		} else {
			if (!SpillToFile(size))
				return;
			size = 0;
			writeHead = theData;
		}
	}
	*writeHead++ = c;
	*writeHead = 0;
	size += 1;
}

// Grows the capacity until `needed` bytes fit: doubling below 2048 bytes,
// then in steps of 2048. The read cursor keeps its place in the text.
bool CharBuffer::Grow(long needed)
{
	long newMax = std::max(maxSize, 1L);
	while (newMax < needed)
		newMax = newMax < 2048 ? newMax * 2 : newMax + 2048;
	char* contents = new (std::nothrow) char[newMax];
	if (contents == nullptr) {
		errorFlag = 1;
		return false;
	}
	long readOffset = std::clamp(readHead - theData, 0L, size);
	memcpy(contents, theData, size);
	contents[size] = 0;
	delete[] theData;
	theData = contents;
	maxSize = newMax;
	writeHead = theData + size;
	readHead = theData + readOffset;
	return true;
}

// Extends the linked file by `count` bytes and writes the first `count`
// bytes of the array at the file's position.
bool CharBuffer::SpillToFile(long count)
{
	off_t fileSize = 0;
	itsFile->GetSize(&fileSize);
	if (itsFile->SetSize(fileSize + count) != B_OK) {
		Write("Unable to allocate enough space for file");
		errorFlag = 3;
		return false;
	}
	if (itsFile->Write(theData, count) < 0) {
		Write("Unable to write file");
		errorFlag = 3;
		return false;
	}
	return true;
}
