#include <CharBuffer.h>
#include <ScratchFile.h>

#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A terminated copy of the text, wrapped with the terminator counted, as
// the application wraps a file that it reads whole.
std::unique_ptr<CharBuffer> Wrap(const std::string& text)
{
	char* array = new char[text.size() + 1];
	memcpy(array, text.data(), text.size());
	array[text.size()] = 0;
	return std::make_unique<CharBuffer>(array, (long)text.size() + 1);
}

// The first `capacity` bytes of a file in the array, the rest streamed from
// the file, as the application reads a long file.
struct Streamed {
	Streamed(const std::string& text, long capacity) : f(text)
	{
		char* array = new char[capacity];
		f.file.Seek(0, SEEK_SET);
		f.file.Read(array, capacity);
		buffer = std::make_unique<CharBuffer>(array, capacity);
		buffer->itsFile = &f.file;
	}
	~Streamed() { buffer->itsFile = nullptr; }
	ScratchFile f;
	std::unique_ptr<CharBuffer> buffer;
};

std::string Line(CharBuffer* b)
{
	std::unique_ptr<char[]> theLine(b->ReadLine());
	return theLine ? std::string(theLine.get()) : std::string("<null>");
}

}

TEST(CharBufferRead, GetLongCases)
{
	struct Case {
		const char* text;
		long value;
		long flag;
		char under;
	} cases[] = {
		{"  -17  x", -17, 5, 'x'},
		{"abc", LONG_MAX, 2, 'a'},
		{"12'5", 12, 5, '\''},
		{"42", 42, 5, 0},
		{"50 iterations\n", 50, 5, 'i'},
		{"\n\n\t 7\n", 7, 5, '\n'},
		{"\r\n99\n", 99, 5, '\n'},
		{"+8 \t\n", 8, 5, '\n'},
		{"   ", LONG_MAX, 2, 0},
		{"", LONG_MAX, 2, 0},
		{"99999999999999999999999", LONG_MAX, 5, 0},
	};
	for (const Case& c : cases) {
		auto b = Wrap(c.text);
		b->errorFlag = 5;
		EXPECT_EQ(b->GetLong(), c.value) << c.text;
		EXPECT_EQ(b->errorFlag, c.flag) << c.text;
		EXPECT_EQ(b->Lookahead(), c.under) << c.text;
	}
}

// Value 1 of the flag stands for an array that could not be had, and for a
// walk of the reader's that met no record; a refill on the way clears it, so
// only the walk's count tells.
TEST(CharBufferRead, FlagOneIsNoArrayOrAWalkThatMetNoRecord)
{
	long noCapacity = 0;
	CharBuffer refused(noCapacity);
	EXPECT_EQ(refused.errorFlag, CharBuffer::kOutOfMemory);
	EXPECT_EQ(refused.theData, nullptr);

	auto walk = [](CharBuffer* b) { return WalkFractalText(b, [](CharBuffer*) {}); };
	const std::string comments = "&Comment\n&Another\n&Third\n";
	std::unique_ptr<CharBuffer> whole = Wrap(comments);
	EXPECT_EQ(walk(whole.get()), 0);
	EXPECT_EQ(whole->errorFlag, CharBuffer::kNoRecord);
	Streamed streamed(comments, 16);
	EXPECT_EQ(walk(streamed.buffer.get()), 0);
	EXPECT_EQ(streamed.buffer->errorFlag, CharBuffer::kNoError);
	std::unique_ptr<CharBuffer> record = Wrap("$\n&Fractal\n");
	EXPECT_EQ(walk(record.get()), 1);
	EXPECT_EQ(record->errorFlag, CharBuffer::kNoError);
}

TEST(CharBufferRead, OtherParsers)
{
	auto b = Wrap("12'5 0.1 x");
	EXPECT_EQ(b->GetLongLong(), 12);
	EXPECT_EQ(b->Lookahead(), '\'');
	b->SkipChar();
	EXPECT_EQ(b->GetLongLong(), 5);
	EXPECT_EQ(b->Lookahead(), '0');
	EXPECT_EQ(b->GetFloat(), 0.1f);
	EXPECT_NE((double)0.1f, 0.1);
	EXPECT_EQ(b->errorFlag, 0);
	EXPECT_EQ(b->GetFloat(), 9223372036854775808.0f);
	EXPECT_EQ(b->errorFlag, 2);
	EXPECT_EQ(b->Lookahead(), 'x');

	auto d = Wrap("-0.20245 1.2345678901234567e-13\nz");
	EXPECT_EQ(d->GetDouble(), -0.20245);
	EXPECT_EQ(d->GetDouble(), 1.2345678901234567e-13);
	EXPECT_EQ(d->Lookahead(), '\n');
	d->SkipLine();
	d->GetDouble();
	EXPECT_EQ(d->errorFlag, 2);
	EXPECT_EQ(d->Lookahead(), 'z');
}

TEST(CharBufferRead, ReadLine)
{
	auto b = Wrap("abc\ndef\n");
	EXPECT_EQ(Line(b.get()), "abc");
	EXPECT_EQ(Line(b.get()), "def");
	EXPECT_EQ(Line(b.get()), "<null>");

	auto unterminated = Wrap("abc");
	EXPECT_EQ(Line(unterminated.get()), "<null>");
	EXPECT_EQ(unterminated->Lookahead(), 0);
	EXPECT_EQ(unterminated->readHead, unterminated->theData + 3);

	auto lone = Wrap("\n");
	EXPECT_EQ(Line(lone.get()), "");
	EXPECT_TRUE(lone->EndOfBuffer());

	auto into = Wrap("xy\nz");
	char theStr[8] = "garbage";
	into->ReadLine(theStr);
	EXPECT_STREQ(theStr, "xy");
	into->ReadLine(theStr);
	EXPECT_STREQ(theStr, "");
}

TEST(CharBufferRead, SkippingAndTheEnd)
{
	auto b = Wrap("ab\ncd");
	b->SkipChar();
	EXPECT_EQ(b->Lookahead(), 'b');
	b->SkipLine();
	EXPECT_EQ(b->Lookahead(), 'c');
	b->SkipLine();
	EXPECT_EQ(b->Lookahead(), 0);
	EXPECT_EQ(b->errorFlag, 0);
	b->SkipLine();
	EXPECT_EQ(b->Lookahead(), 0);
	b->SkipChar();
	EXPECT_EQ(b->errorFlag, 2);
	EXPECT_TRUE(b->EndOfBuffer());

	auto empty = Wrap("");
	EXPECT_TRUE(empty->EndOfBuffer());
	EXPECT_FALSE(Wrap("x")->EndOfBuffer());
}

TEST(CharBufferRead, FindingMarks)
{
	auto b = Wrap("one\ntwo\n_three\n");
	EXPECT_TRUE(b->FindDashedLine());
	EXPECT_EQ(b->Lookahead(), '_');
	EXPECT_FALSE(Wrap("one\ntwo\n")->FindDashedLine());

	auto d = Wrap("ab$cd");
	EXPECT_EQ(d->FindDollarSign(d->theData, d->theData), d->theData + 2);
	EXPECT_EQ(d->readHead, d->theData + 2);
	EXPECT_EQ(d->FindDollarSign(d->theData, d->theData + 3), nullptr);
}

// Lines and numbers that straddle the end of the array come back whole
// after a refill from the linked file.
TEST(CharBufferRead, StreamsLinesFromTheLinkedFile)
{
	std::vector<std::string> lines = {"first", "a longer line", "", "x", "twelve chars", "end of it"};
	std::string text;
	for (const std::string& l : lines)
		text += l + "\n";
	Streamed s(text, 16);
	for (const std::string& l : lines)
		EXPECT_EQ(Line(s.buffer.get()), l);
	EXPECT_EQ(Line(s.buffer.get()), "<null>");
	EXPECT_TRUE(s.buffer->EndOfBuffer());
}

TEST(CharBufferRead, StreamsNumbersFromTheLinkedFile)
{
	std::string text;
	std::vector<long> numbers;
	for (long i = 0; i < 60; i++) {
		numbers.push_back(i * 7919 - 100000);
		text += std::to_string(numbers.back()) + (i % 3 == 0 ? "\n" : "  ");
	}
	text += "2.5\n";
	Streamed s(text, 16);
	for (long n : numbers) {
		EXPECT_EQ(s.buffer->GetLong(), n);
		EXPECT_EQ(s.buffer->errorFlag, 0);
	}
	EXPECT_EQ(s.buffer->GetDouble(), 2.5);
	s.buffer->GetLong();
	EXPECT_EQ(s.buffer->errorFlag, 2);
}

// A number after carriage returns, vertical tabs or form feeds reads the
// same whether its text lies whole in the array or comes through a refill,
// wherever the array ends: the conversions skip those blanks, and so must
// the scan that refills.
TEST(CharBufferRead, NumbersAfterAnyBlankReadTheSameWholeOrStreamed)
{
	const std::string text = "&Iterations\r\n\r\n\v\f50\r\n&Pixel\r\n\r\n\r\n0.25\r\n";
	auto whole = Wrap(text);
	delete[] whole->ReadLine();
	ASSERT_EQ(whole->GetLong(), 50);
	whole->SkipLine();
	delete[] whole->ReadLine();
	ASSERT_EQ(whole->GetDouble(), 0.25);
	for (long capacity = 14; capacity <= (long)text.size(); capacity++) {
		Streamed s(text, capacity);
		CharBuffer* b = s.buffer.get();
		EXPECT_EQ(Line(b), "&Iterations\r") << capacity;
		EXPECT_EQ(b->GetLong(), 50) << capacity;
		EXPECT_EQ(b->errorFlag, 0) << capacity;
		b->SkipLine();
		EXPECT_EQ(Line(b), "&Pixel\r") << capacity;
		EXPECT_EQ(b->GetDouble(), 0.25) << capacity;
		EXPECT_EQ(b->errorFlag, 0) << capacity;
	}
}

TEST(CharBufferRead, LineLongerThanTheArrayIsRefused)
{
	Streamed s("short\n" + std::string(40, 'w') + "\nafter\n", 16);
	EXPECT_EQ(Line(s.buffer.get()), "short");
	EXPECT_EQ(Line(s.buffer.get()), "<null>");
	EXPECT_LE(s.buffer->readHead, s.buffer->writeHead);
}

TEST(CharBufferRead, SkipsAndLooksThroughTheLinkedFile)
{
	Streamed s("0123456789abcdefghij\nnext line\n_mark\n", 16);
	s.buffer->SkipLine();
	EXPECT_EQ(Line(s.buffer.get()), "next line");
	EXPECT_TRUE(s.buffer->FindDashedLine());
	for (int i = 0; i < 6; i++)
		s.buffer->SkipChar();
	EXPECT_EQ(s.buffer->Lookahead(), 0);
	EXPECT_TRUE(s.buffer->EndOfBuffer());
}

TEST(CharBufferRead, FindDollarSignKeepsTheMarkThroughRefills)
{
	Streamed s("xxxxxxxxxxxx$yy", 8);
	CharBuffer* b = s.buffer.get();
	char* found = b->FindDollarSign(b->theData + 6, b->theData + 6);
	ASSERT_NE(found, nullptr);
	EXPECT_EQ(*found, '$');
	EXPECT_EQ(b->theData[0], 'x');
}

TEST(CharBufferRead, RereadStartsOverFromTheFile)
{
	Streamed s("alpha\nbeta\ngamma\n", 8);
	EXPECT_EQ(Line(s.buffer.get()), "alpha");
	EXPECT_EQ(Line(s.buffer.get()), "beta");
	EXPECT_EQ(s.buffer->RereadBuffer(), B_OK);
	EXPECT_EQ(Line(s.buffer.get()), "alpha");
	EXPECT_EQ(Line(s.buffer.get()), "beta");
	EXPECT_EQ(Line(s.buffer.get()), "gamma");

	Streamed small("ab\n", 8);
	EXPECT_EQ(small.buffer->RereadBuffer(), B_OK);
	EXPECT_EQ(small.buffer->size, 3);
	EXPECT_EQ(*small.buffer->writeHead, 0);
}

TEST(CharBufferRead, GetContentsHandsTheArrayOver)
{
	auto b = Wrap("text");
	char* array = b->theData;
	char* handed = b->GetContents();
	EXPECT_EQ(handed, array);
	EXPECT_STREQ(handed, "text");
	delete[] handed;
	EXPECT_NE(b->theData, array);
	EXPECT_EQ(b->maxSize, 2048);
	EXPECT_EQ(b->size, 0);
	EXPECT_TRUE(b->EndOfBuffer());
}
