// The buffer's parsers in any order over any text: every one of them keeps
// to the array, whole or streamed, and those that read a text's lines and
// numbers give the same results either way.

#include "TextChecks.h"
#include "TextSource.h"

#include <CharBuffer.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace text_checks {

namespace {

// Calls that read lines and numbers, answering what they read.
enum Parser { kReadLine, kSkipLine, kLookahead, kGetLong, kGetLongLong, kGetDouble, kGetFloat,
	kSkipChar, kParserCount };

std::string DoubleText(double x)
{
	if (std::isnan(x))
		return "nan";
	char text[40];
	snprintf(text, sizeof text, "%.17g", x);
	return text;
}

std::string Run(CharBuffer* b, int parser)
{
	switch (parser) {
		case kReadLine: {
			std::unique_ptr<char[]> line(b->ReadLine());
			return line ? "line '" + std::string(line.get()) + "'" : "no line";
		}
		case kSkipLine:
			b->SkipLine();
			return "skip";
		case kLookahead:
			return "next " + std::to_string((int)(unsigned char)b->Lookahead());
		case kGetLong:
			return "long " + std::to_string(b->GetLong());
		case kGetLongLong:
			return "long long " + std::to_string(b->GetLongLong());
		case kGetDouble:
			return "double " + DoubleText(b->GetDouble());
		case kGetFloat:
			return "float " + DoubleText(b->GetFloat());
		default:
			b->SkipChar();
			return "skip char";
	}
}

// The calls whose results depend on where the array ends: they only have to
// keep to it.
void RunUnmatched(CharBuffer* b, int which, char* line)
{
	switch (which % 4) {
		case 0:
			b->EndOfBuffer();
			break;
		case 1:
			b->FindDashedLine();
			break;
		case 2:
			b->FindDollarSign(b->readHead, b->readHead);
			break;
		default:
			b->ReadLine(line);
			break;
	}
}

// The order of the calls: the first byte says how many of the following
// bytes name them; the text is the rest.
struct Script {
	std::vector<uint8_t> calls;
	std::string text;
};

Script ScriptOf(const uint8_t* data, size_t size)
{
	Script script;
	if (size == 0)
		return script;
	size_t count = std::min<size_t>(data[0] % 16, size - 1);
	script.calls.assign(data + 1, data + 1 + count);
	script.text.assign((const char*)data + 1 + count, size - 1 - count);
	if (script.calls.empty())
		script.calls.push_back(kReadLine);
	return script;
}

// Each round runs the script's calls once; enough rounds to pass a short
// text's end.
const int kRounds = 24;

std::vector<std::string> Matched(CharBuffer* b, const Script& script)
{
	std::vector<std::string> results;
	for (int round = 0; round < kRounds; round++) {
		for (uint8_t call : script.calls) {
			if (call % (kParserCount + 1) >= kParserCount)
				continue;
			// A refill clears the flag, so only the flag of each call is
			// compared.
			b->errorFlag = CharBuffer::kNoError;
			results.push_back(Run(b, call % (kParserCount + 1)) + " flag "
					+ std::to_string(b->errorFlag));
		}
	}
	return results;
}

// Every call, those whose results may differ included, over one buffer.
void Everything(CharBuffer* b, const Script& script, char* line)
{
	for (int round = 0; round < kRounds; round++) {
		for (uint8_t call : script.calls) {
			int parser = call % (kParserCount + 1);
			if (parser < kParserCount)
				Run(b, parser);
			else
				RunUnmatched(b, call / (kParserCount + 1), line);
		}
	}
}

const long kCapacities[] = {16, 61};

}

std::string CheckBufferParsers(const uint8_t* data, size_t size)
{
	Script script = ScriptOf(data, size);
	TextSource source(script.text);
	std::vector<char> line(script.text.size() + 1);
	Everything(source.Whole().get(), script, line.data());
	std::vector<std::string> whole = Matched(source.Whole().get(), script);
	for (long capacity : kCapacities) {
		if ((long)script.text.size() < capacity)
			continue;
		Everything(source.Streamed(capacity).get(), script, line.data());
		if (!source.StreamsLikeWhole(capacity))
			continue;
		std::vector<std::string> streamed = Matched(source.Streamed(capacity).get(), script);
		for (size_t k = 0; k < whole.size(); k++) {
			if (streamed[k] != whole[k]) {
				return "call " + std::to_string(k) + " streamed through "
					+ std::to_string(capacity) + " bytes gives " + streamed[k] + " but whole "
					+ whole[k];
			}
		}
	}
	return std::string();
}

} // namespace text_checks
