#ifndef CHAR_BUFFER_H
#define CHAR_BUFFER_H

#include <SupportDefs.h>
#include <functional>
#include <string>

class BFile;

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
		// Set by ConvertText until it begins a record.
		kNoRecord = 1,
		// A read found no number, or no byte to move past.
		kReadFailed = 2,
		// The linked file could not be extended or written.
		kFileFailed = 3,
		// The reader opens no more windows: the user asked to quit.
		kStopped = 4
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

	// The fractal text reader.
	void ConvertText();
	void TextToFractal();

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
	// The status of the file call that made errorFlag kFileFailed.
	status_t fileStatus = B_OK;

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

// Walks the records of the text from the buffer's read cursor on, as the
// reader does: theRecord is called at the line after each "&Fractal" line
// and reads the record. Unknown '&' lines between records are passed over;
// the walk ends at a text that is not a record, and after a record that
// leaves errorFlag set. Answers the number of records met.
long WalkFractalText(CharBuffer* theBuffer, const std::function<void(CharBuffer*)>& theRecord);

// Reads the fractals of the buffer's text into windows. A text that holds
// more than kRecordsWithoutAsking of them opens them only when the user
// agrees; theName names the file in the question, or null for the
// clipboard. Running out of memory while a fractal is made shows the
// out-of-memory alert instead of ending the program; the fractals read
// before it stay open. False when the text holds no record at all.
bool ReadFractalText(CharBuffer* theBuffer, const char* theName);

#endif
