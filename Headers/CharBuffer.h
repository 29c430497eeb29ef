#ifndef CHAR_BUFFER_H
#define CHAR_BUFFER_H

#include <SupportDefs.h>
#include <string>

class BFile;
struct FractalText;

// What a walk over the records of a fractal text does with each of them.
class FractalRecordHandler {
public:
	virtual ~FractalRecordHandler();
	// A record read whole, with values a window can show.
	virtual void RecordRead(FractalText* theText) = 0;
	// A record the reader refuses.
	virtual void RecordRefused() = 0;
};

// A character array with a read cursor and a write cursor, optionally linked
// to an open file: an output accumulator that grows or spills into the file,
// and an input scanner over text in memory or streamed from the file.
class CharBuffer {
public:
	// The values errorFlag takes. CharBuffer(BFile*) leaves the status of a
	// failed file call there instead.
	enum : long {
		kNoError = 0,
		kOutOfMemory = 1,
		// Set by the walk over the records until it begins one.
		kNoRecord = 1,
		// A read found no number, or no byte to move past.
		kReadFailed = 2,
		// The linked file could not be extended or written.
		kFileFailed = 3
	};

	CharBuffer(long newSize);
	CharBuffer(char* newContents, long newSize);
	~CharBuffer();
	CharBuffer(const CharBuffer&) = delete;
	CharBuffer& operator=(const CharBuffer&) = delete;

	// Writing.
	void WriteToBuffer(char* newStuff);
	void WriteToFile();

	// Reading.
	char* ReadLine();
	void SkipLine();
	char Lookahead();
	long GetLong();
	// The next floating-point number at full double precision, with the
	// cursor, refill and error rules of GetFloat. With `theDigits`, also the
	// text that was converted, every digit of it.
	double GetDouble(std::string* theDigits = nullptr);

	// The fractal text reader: ConvertText opens a window for each record
	// from the read cursor on and shows the reader's alert for each record it
	// refuses; ReadRecords walks the records by the same rules and hands each
	// to the handler, for readers without windows.
	void ConvertText();
	void ReadRecords(FractalRecordHandler* theHandler);

	// The rest of the buffer's operations. Nothing in the program calls
	// them; they are kept, and tested, as part of the buffer's full set.
	CharBuffer();
	CharBuffer(char* newContents);
	CharBuffer(BFile* theFile);
	void InitBuffer(long Max, BFile* theFile);
	void WriteToBuffer(char* newStuff, long newLength);
	void WriteNewLine();
	void WriteTab();
	status_t ResetBuffer();
	void MarkEnd();
	void ReadLine(char* theStr);
	void SkipChar();
	bool EndOfBuffer();
	bool FindDashedLine();
	char* FindDollarSign(char* dollar, char* start);
	long GetLongLong();
	// The fractal text reader takes GetDouble instead.
	float GetFloat();
	status_t RereadBuffer();
	char* GetContents();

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

// Reads the fractals of the buffer's text into windows. Running out of memory
// while a fractal is made shows the out-of-memory alert instead of ending the
// program; the fractals read before it stay open. With `needsRecord` a text
// without any record shows the reader's alert as a refused record does: the
// text a picture carries must hold one.
void ReadFractalText(CharBuffer* theBuffer, bool needsRecord = false);

#endif
