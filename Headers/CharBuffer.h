#ifndef CHAR_BUFFER_H
#define CHAR_BUFFER_H

#include <SupportDefs.h>
#include <string>

class BFile;

// A character array with a read cursor and a write cursor, optionally linked
// to an open file: an output accumulator that grows or spills into the file,
// and an input scanner over text in memory or streamed from the file.
class CharBuffer {
public:
	CharBuffer();
	CharBuffer(long newSize);
	CharBuffer(char* newContents);
	CharBuffer(char* newContents, long newSize);
	CharBuffer(BFile* theFile);
	~CharBuffer();
	CharBuffer(const CharBuffer&) = delete;
	CharBuffer& operator=(const CharBuffer&) = delete;

	void InitBuffer(long Max, BFile* theFile);

	// Writing.
	void WriteToBuffer(char* newStuff);
	void WriteToBuffer(char* newStuff, long newLength);
	void WriteNewLine();
	void WriteTab();
	void WriteToFile();
	status_t ResetBuffer();
	void MarkEnd();

	// Reading.
	char* ReadLine();
	void ReadLine(char* theStr);
	void SkipLine();
	void SkipChar();
	char Lookahead();
	bool EndOfBuffer();
	bool FindDashedLine();
	char* FindDollarSign(char* dollar, char* start);
	long GetLong();
	long GetLongLong();
	float GetFloat();
	// The next floating-point number at full double precision, with the
	// cursor, refill and error rules of GetFloat.
	double GetDouble();
	status_t RereadBuffer();
	char* GetContents();

	// The fractal text reader.
	void ConvertText();
	void TextToFractal();

	char* theData;
	char* readHead;
	char* writeHead;
	BFile* itsFile;
	long maxSize;
	long size;
	long errorFlag;

private:
	void Allocate(long newSize);
	void HoldNoData();
	void Append(const char* newStuff, long newLength, bool rewindRead);
	void AppendChar(char c);
	bool Grow(long needed);
	bool SpillToFile(long count);

	void RefillBuffer(char* offset);
	char* FindLineEnd();
	void PassNewLine();
	char* NumberStart(bool stopAtApostrophe);
	char* NumberText(char* token, std::string* copy);
	bool NumberRead(char* token, char* text, char* end);

	// What the cursors rest on while the buffer holds no array.
	char noData;
};

#endif
