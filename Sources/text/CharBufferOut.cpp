// Writing into the buffer: appending text, which grows the array or spills
// it into the linked file, and flushing what is left to the file.

#include <CharBuffer.h>

#include <DebugOutput.h>
#include <File.h>
#include <algorithm>
#include <cstring>
#include <new>

void CharBuffer::WriteToBuffer(char* newStuff)
{
	Append(newStuff, (long)strlen(newStuff), false);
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

// Grows the capacity until `needed` bytes fit: doubling below 2048 bytes,
// then in steps of 2048. The read cursor keeps its place in the text.
bool CharBuffer::Grow(long needed)
{
	long newMax = std::max(maxSize, 1L);
	while (newMax < needed)
		newMax = newMax < 2048 ? newMax * 2 : newMax + 2048;
	char* contents = new (std::nothrow) char[newMax];
	if (contents == nullptr) {
		errorFlag = kOutOfMemory;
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
// bytes of the array at the file's position. A write that stops short (a
// disk filling up) is continued, so that the next attempt tells the cause.
bool CharBuffer::SpillToFile(long count)
{
	off_t fileSize = 0;
	itsFile->GetSize(&fileSize);
	status_t status = itsFile->SetSize(fileSize + count);
	if (status != B_OK) {
		Write("Unable to allocate enough space for file");
		errorFlag = kFileFailed;
		fileStatus = status;
		return false;
	}
	for (long done = 0; done < count;) {
		ssize_t written = itsFile->Write(theData + done, count - done);
		if (written <= 0) {
			Write("Unable to write file");
			errorFlag = kFileFailed;
			fileStatus = written < 0 ? (status_t)written : B_IO_ERROR;
			return false;
		}
		done += written;
	}
	return true;
}
