// The character buffer's operations that the program never calls: its other
// constructors and set-up, the counted and single-character writes, and the
// read side's other scanners and parsers.

#include <CharBuffer.h>

#include <CommonUtils.h>
#include <File.h>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

CharBuffer::CharBuffer()
{
	Allocate(2048);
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

status_t CharBuffer::ResetBuffer()
{
	size = 0;
	errorFlag = kNoError;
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

void CharBuffer::ReadLine(char* theStr)
{
	theStr[0] = 0;
	char* lineStart = FindLineEnd();
	if (lineStart == nullptr)
		return;
	long length = (long)(readHead - lineStart);
	memcpy(theStr, lineStart, length);
	theStr[length] = 0;
	PassNewLine();
}

void CharBuffer::SkipChar()
{
	if (*readHead == 0) {
		errorFlag = kReadFailed;
		return;
	}
	if (readHead == writeHead) {
		if (itsFile == nullptr)
			return;
		RefillBuffer(readHead);
		if (readHead == writeHead)
			return;
	}
	++readHead;
}

bool CharBuffer::EndOfBuffer()
{
	if (readHead != writeHead)
		return false;
	if (itsFile == nullptr || *readHead == 0)
		return true;
	RefillBuffer(readHead);
	return false;
}

bool CharBuffer::FindDashedLine()
{
	// A terminator inside the data ends the search too: SkipLine cannot
	// pass it.
	while (!EndOfBuffer() && *readHead != 0) {
		if (*readHead == '_')
			return true;
		SkipLine();
	}
	return false;
}

char* CharBuffer::FindDollarSign(char* dollar, char* start)
{
	readHead = start;
	for (;;) {
		if (*readHead == 0)
			return nullptr;
		if (*readHead == '$')
			return readHead;
		if (readHead == writeHead) {
			if (itsFile == nullptr || dollar == theData)
				return nullptr;
			RefillBuffer(dollar);
			dollar = theData;
		}
		++readHead;
	}
}

long CharBuffer::GetLongLong()
{
	std::string copy;
	char* token = NumberStart(false);
	if (token == nullptr) {
		errorFlag = kReadFailed;
		return LONG_MAX;
	}
	char* text = NumberText(token, &copy);
	char* end;
	long long n = strtoll(text, &end, 10);
	return NumberRead(token, text, end) ? (long)n : LONG_MAX;
}

float CharBuffer::GetFloat()
{
	std::string copy;
	char* token = NumberStart(false);
	double x = 0;
	bool converted = false;
	if (token != nullptr) {
		char* text = NumberText(token, &copy);
		char* end;
		x = strtod(text, &end);
		converted = NumberRead(token, text, end);
	}
	if (!converted) {
		errorFlag = kReadFailed;
		Write(" float ");
		return 9223372036854775808.0f;
	}
	return (float)x;
}

char* CharBuffer::GetContents()
{
	char* fresh = new (std::nothrow) char[2048];
	if (fresh == nullptr) {
		errorFlag = kOutOfMemory;
		return nullptr;
	}
	char* contents = theData;
	theData = fresh;
	readHead = writeHead = theData;
	*theData = 0;
	maxSize = 2048;
	size = 0;
	errorFlag = kNoError;
	return contents;
}
