#include <CharBuffer.h>
#include <ScratchFile.h>

#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

std::string Text(const CharBuffer& b)
{
	return std::string(b.theData, b.size);
}

void Put(CharBuffer* b, std::string piece)
{
	b->WriteToBuffer(&piece[0]);
}

std::string Digits(long n)
{
	std::string text;
	for (long i = 0; i < n; i++)
		text += (char)('0' + i % 10);
	return text;
}

// A buffer linked to a file must be unlinked before it is deleted.
struct LinkedBuffer {
	LinkedBuffer(long capacity, BFile* f) : buffer(capacity) { buffer.itsFile = f; }
	~LinkedBuffer() { buffer.itsFile = nullptr; }
	CharBuffer buffer;
};

}

TEST(CharBufferWrite, NewBufferIsEmptyAndTerminated)
{
	CharBuffer b;
	EXPECT_EQ(b.maxSize, 2048);
	EXPECT_EQ(b.size, 0);
	EXPECT_EQ(b.errorFlag, 0);
	EXPECT_EQ(b.readHead, b.theData);
	EXPECT_EQ(b.writeHead, b.theData);
	EXPECT_EQ(b.theData[0], 0);
	EXPECT_EQ(b.itsFile, nullptr);
}

TEST(CharBufferWrite, AppendsPiecesWithTerminator)
{
	CharBuffer b(160);
	Put(&b, "abc");
	b.WriteTab();
	Put(&b, "def");
	b.WriteNewLine();
	char bytes[] = {'x', 0, 'y'};
	b.WriteToBuffer(bytes, 3);
	EXPECT_EQ(Text(b), std::string("abc\tdef\nx\0y", 11));
	EXPECT_EQ(b.writeHead, b.theData + b.size);
	EXPECT_EQ(*b.writeHead, 0);
	EXPECT_EQ(b.maxSize, 160);
}

// A write that would leave no room for the terminator grows the array by
// one step of the rule: doubling below 2048, then 2048 more.
TEST(CharBufferWrite, GrowthRule)
{
	struct Case {
		long capacity;
		long written;
		long grown;
	} cases[] = {
		{160, 159, 160},
		{160, 160, 320},
		{1500, 1500, 3000},
		{2047, 2047, 4094},
		{2048, 2048, 4096},
		{3000, 3000, 5048},
		{160, 700, 1280},
		{2048, 6000, 6144},
	};
	for (const Case& c : cases) {
		CharBuffer b(c.capacity);
		Put(&b, Digits(c.written));
		EXPECT_EQ(b.maxSize, c.grown) << c.capacity << " + " << c.written;
		EXPECT_EQ(Text(b), Digits(c.written));
		EXPECT_EQ(b.theData[b.size], 0);
		EXPECT_EQ(b.errorFlag, 0);
	}
}

TEST(CharBufferWrite, SingleCharactersGrowTheArrayWhenOnlyTheTerminatorFits)
{
	CharBuffer b(4);
	Put(&b, "ab");
	b.WriteNewLine();
	EXPECT_EQ(b.maxSize, 4);
	b.WriteTab();
	EXPECT_EQ(b.maxSize, 8);
	EXPECT_EQ(Text(b), "ab\n\t");
	EXPECT_EQ(*b.writeHead, 0);
}

TEST(CharBufferWrite, GrowingKeepsTheReadCursorInTheText)
{
	CharBuffer b(8);
	Put(&b, "abcde");
	b.readHead = b.theData + 2;
	Put(&b, "fghijk");
	EXPECT_EQ(*b.readHead, 'c');
}

// 200 characters in pieces of at most 127 through a 160-byte array: one full
// array reaches the file, 40 characters wait in the array.
TEST(CharBufferWrite, PiecesSpillIntoTheLinkedFile)
{
	ScratchFile f;
	LinkedBuffer lb(160, &f.file);
	CharBuffer& b = lb.buffer;
	std::string text = Digits(200);
	Put(&b, text.substr(0, 127));
	Put(&b, text.substr(127, 50));
	Put(&b, text.substr(177));
	EXPECT_EQ(f.Contents(), text.substr(0, 160));
	EXPECT_EQ(b.size, 40);
	EXPECT_EQ(Text(b), text.substr(160));
	EXPECT_EQ(*b.writeHead, 0);
	EXPECT_EQ(b.maxSize, 160);

	b.WriteToFile();
	EXPECT_EQ(f.Contents(), text);
	EXPECT_EQ(b.size, 0);
	EXPECT_EQ(b.writeHead, b.theData);
	EXPECT_EQ(b.theData[0], 0);
	EXPECT_EQ(b.errorFlag, 0);
}

TEST(CharBufferWrite, LongStringSpillsSeveralTimes)
{
	ScratchFile f;
	LinkedBuffer lb(160, &f.file);
	std::string text = Digits(500);
	Put(&lb.buffer, text);
	EXPECT_EQ(f.Contents(), text.substr(0, 480));
	EXPECT_EQ(Text(lb.buffer), text.substr(480));
	lb.buffer.WriteToFile();
	EXPECT_EQ(f.Contents(), text);
}

// A piece that exactly fills the array spills it, so the terminator fits.
TEST(CharBufferWrite, ExactlyFullArraySpills)
{
	ScratchFile f;
	LinkedBuffer lb(160, &f.file);
	Put(&lb.buffer, Digits(160));
	EXPECT_EQ(f.Contents(), Digits(160));
	EXPECT_EQ(lb.buffer.size, 0);
	EXPECT_EQ(lb.buffer.theData[0], 0);
}

TEST(CharBufferWrite, CountedWriteRewindsTheReadCursorAfterASpill)
{
	ScratchFile f;
	LinkedBuffer lb(16, &f.file);
	std::string text = Digits(20);
	lb.buffer.readHead = lb.buffer.theData + 3;
	lb.buffer.WriteToBuffer(&text[0], 20);
	EXPECT_EQ(lb.buffer.readHead, lb.buffer.theData);
	EXPECT_EQ(Text(lb.buffer), text.substr(16));
}

TEST(CharBufferWrite, NewLineAtTheEndOfTheArraySpillsWhatIsThere)
{
	ScratchFile f;
	LinkedBuffer lb(160, &f.file);
	Put(&lb.buffer, Digits(159));
	lb.buffer.WriteNewLine();
	EXPECT_EQ(f.Contents(), Digits(159));
	EXPECT_EQ(Text(lb.buffer), "\n");
	lb.buffer.WriteToFile();
	EXPECT_EQ(f.Contents(), Digits(159) + "\n");
}

TEST(CharBufferWrite, OneByteArrayPassesEveryCharacterToTheFile)
{
	ScratchFile f;
	LinkedBuffer lb(1, &f.file);
	Put(&lb.buffer, "ab");
	lb.buffer.WriteNewLine();
	lb.buffer.WriteToFile();
	EXPECT_EQ(f.Contents(), "ab\n");
	EXPECT_EQ(lb.buffer.errorFlag, 0);
}

// A file that cannot grow sets the flag to 3; the flag stays 3 through
// later writes, and what could not be written is left where it was.
TEST(CharBufferWrite, FileFailuresSetAStickyFlag)
{
	ScratchFile f("", B_READ_ONLY);
	LinkedBuffer lb(16, &f.file);
	CharBuffer& b = lb.buffer;
	Put(&b, "0123456789");
	b.WriteToFile();
	EXPECT_EQ(b.errorFlag, 3);
	EXPECT_EQ(Text(b), "0123456789");

	Put(&b, Digits(40));
	EXPECT_EQ(b.errorFlag, 3);
	Put(&b, "more");
	b.WriteNewLine();
	b.MarkEnd();
	EXPECT_EQ(b.errorFlag, 3);
	EXPECT_LE(b.size, b.maxSize);
	EXPECT_EQ(f.Contents(), "");
}

TEST(CharBufferWrite, ResetEmptiesBufferAndFile)
{
	ScratchFile f;
	LinkedBuffer lb(16, &f.file);
	Put(&lb.buffer, Digits(40));
	lb.buffer.errorFlag = 3;
	EXPECT_EQ(lb.buffer.ResetBuffer(), B_OK);
	EXPECT_EQ(lb.buffer.size, 0);
	EXPECT_EQ(lb.buffer.errorFlag, 0);
	EXPECT_EQ(lb.buffer.readHead, lb.buffer.theData);
	EXPECT_EQ(lb.buffer.writeHead, lb.buffer.theData);
	Put(&lb.buffer, "abc");
	lb.buffer.WriteToFile();
	EXPECT_EQ(f.Contents(), "abc");
}

TEST(CharBufferWrite, InitBufferReusesTheArray)
{
	ScratchFile f;
	CharBuffer b(64);
	char* array = b.theData;
	Put(&b, "old text");
	b.InitBuffer(16, &f.file);
	EXPECT_EQ(b.theData, array);
	EXPECT_EQ(b.maxSize, 16);
	EXPECT_EQ(b.size, 0);
	EXPECT_EQ(b.theData[0], 0);
	Put(&b, Digits(20));
	b.WriteToFile();
	b.itsFile = nullptr;
	EXPECT_EQ(f.Contents(), Digits(20));
}

TEST(CharBufferWrite, WrappingConstructorsTakeTheArrayOver)
{
	char* text = new char[4];
	strcpy(text, "abc");
	CharBuffer whole(text);
	EXPECT_EQ(whole.theData, text);
	EXPECT_EQ(whole.maxSize, 3);
	EXPECT_EQ(whole.size, 3);
	EXPECT_EQ(whole.readHead, text);
	EXPECT_EQ(whole.writeHead, text + 3);

	char* counted = new char[4];
	strcpy(counted, "abc");
	CharBuffer sized(counted, 4);
	EXPECT_EQ(sized.maxSize, 4);
	EXPECT_EQ(sized.size, 4);
	EXPECT_EQ(sized.writeHead, counted + 3);
}

TEST(CharBufferWrite, FileConstructorReadsTheWholeFile)
{
	ScratchFile f("line one\nline two\n");
	f.file.Seek(5, SEEK_SET);
	CharBuffer b(&f.file);
	b.itsFile = nullptr;
	EXPECT_EQ(b.errorFlag, 0);
	EXPECT_EQ(b.size, 18);
	EXPECT_EQ(b.maxSize, 18);
	EXPECT_STREQ(b.theData, "line one\nline two\n");
	EXPECT_EQ(b.writeHead, b.theData + 18);
}

TEST(CharBufferWrite, FileConstructorWithoutAFileHoldsNoData)
{
	BFile closed;
	CharBuffer b(&closed);
	b.itsFile = nullptr;
	EXPECT_NE(b.errorFlag, 0);
	EXPECT_EQ(b.theData, nullptr);
	EXPECT_EQ(b.ReadLine(), nullptr);
	b.GetLong();
	EXPECT_EQ(b.errorFlag, 2);
	Put(&b, "ignored");
	EXPECT_EQ(b.theData, nullptr);
}
