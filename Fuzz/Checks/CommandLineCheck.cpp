// wexla-render's command line over arbitrary words: the options read, twice
// over, give the same answer within their bounds.

#include "TextChecks.h"

#include <FractalExport.h>
#include <RenderCommandParts.h>

#include <vector>

namespace text_checks {

namespace {

struct Reading {
	status_t status;
	RenderOptions options;
};

// The words as a command line after the program's name, read afresh: the
// reading may reorder the words it is given.
Reading Read(const std::vector<std::string>& words)
{
	std::vector<std::string> copies = words;
	std::vector<char*> argv = {(char*)"wexla-render"};
	for (std::string& word : copies)
		argv.push_back(&word[0]);
	argv.push_back(nullptr);
	Reading reading{};
	reading.status = RenderOptionsRead((int)argv.size() - 1, argv.data(), &reading.options);
	return reading;
}

bool Same(const Reading& a, const Reading& b)
{
	if (a.status != b.status)
		return false;
	if (a.status != B_OK || a.options.answered != b.options.answered)
		return a.options.answered == b.options.answered;
	return a.options.width == b.options.width && a.options.threads == b.options.threads
		&& a.options.all == b.options.all && a.options.input == b.options.input
		&& a.options.output == b.options.output;
}

} // namespace

std::string CheckCommandLine(const uint8_t* data, size_t size)
{
	// Words end at a zero byte.
	std::vector<std::string> words(1);
	for (size_t k = 0; k < size; k++) {
		if (data[k] == 0)
			words.emplace_back();
		else
			words.back() += (char)data[k];
	}
	Reading first = Read(words);
	if (!Same(first, Read(words)))
		return "a second reading of the same words answered otherwise";
	if (first.status != B_OK)
		return first.status == B_BAD_VALUE ? ""
			: "a command line was refused with the status " + std::to_string(first.status);
	const RenderOptions& o = first.options;
	if (o.answered)
		return "";
	if (o.width < 0 || o.width > kExportMaxSide)
		return "a width of " + std::to_string(o.width) + " was taken";
	if (o.threads < 0 || o.threads > 256)
		return std::to_string(o.threads) + " threads were taken";
	return "";
}

} // namespace text_checks
