// wexla-render's run: the options, the records of the input, and one
// picture for each record.

#include "RenderCommand.h"

#include "RenderCommandParts.h"

#include <ColourMap.h>
#include <FractalLimits.h>

#include <strings.h>

namespace {

// OUTPUT for a lone record; OUTPUT less its ".png", then "-N.png", for
// record N of several.
std::string OutputName(const std::string& output, long number, size_t count)
{
	if (count == 1)
		return output;
	std::string stem = output;
	if (stem.size() > 4 && strcasecmp(stem.c_str() + stem.size() - 4, ".png") == 0)
		stem.resize(stem.size() - 4);
	return stem + "-" + std::to_string(number) + ".png";
}

// Writes the record's picture; the exit status it calls for.
int RenderRecord(RenderInputRecord* theInput, const RenderOptions& options,
	const rgb_color* colours, const std::string& name)
{
	ExportRecord theRecord;
	status_t status = RenderRecordSet(theInput, options.width, &theRecord);
	if (status == B_BAD_VALUE) {
		RenderMessage("%s: fractal %ld: a picture %ld pixels wide would be taller than %ld "
			"pixels", options.input.c_str(), theInput->number, options.width, kExportMaxSide);
		return kRenderFailed;
	}
	if (status == B_OK) {
		RenderOptionsColouring(options, &theRecord.colouring);
		RenderProgress progress(name);
		status = ExportFractalImage(&theRecord, colours, options.threads, name.c_str(),
			&progress);
		progress.Finish(status);
	}
	if (status == B_OK)
		return kRenderSucceeded;
	RenderMessage("%s: %s", name.c_str(), ExportStatusText(status));
	return status == B_CANCELED ? kRenderInterrupted : kRenderFailed;
}

long ReadableCount(const std::vector<RenderInputRecord>& records)
{
	long count = 0;
	for (const RenderInputRecord& record : records)
		count += record.readable ? 1 : 0;
	return count;
}

} // namespace

int RenderCommandRun(int argc, char** argv)
{
	RenderOptions options;
	if (RenderOptionsRead(argc, argv, &options) != B_OK)
		return kRenderBadUsage;
	if (options.answered)
		return kRenderSucceeded;
	std::vector<RenderInputRecord> records;
	if (RenderInputRead(options.input.c_str(), &records) != B_OK)
		return kRenderFailed;
	// As many pictures as the program would open windows without asking;
	// more only when the command line agrees, so that a small file cannot
	// fill a folder unasked.
	long count = ReadableCount(records);
	if (count > kRecordsWithoutAsking && !options.all) {
		RenderMessage("%s: holds %ld fractals, more than %ld: give --all to render them all",
			options.input.c_str(), count, kRecordsWithoutAsking);
		return kRenderFailed;
	}

	int exitStatus = kRenderSucceeded;
	const rgb_color* colours = SystemColourTable();
	for (RenderInputRecord& record : records) {
		if (!record.readable) {
			RenderMessage("%s: fractal %ld: Unable to read fractal: %s", options.input.c_str(),
				record.number, record.reason.c_str());
			exitStatus = kRenderFailed;
			continue;
		}
		if (!record.text.colouringProblem.empty())
			RenderMessage("%s: fractal %ld: Unable to read the fractal's colours: %s; it is drawn "
				"in the classic colours", options.input.c_str(), record.number,
				record.text.colouringProblem.c_str());
		int status = RenderRecord(&record, options, colours,
			OutputName(options.output, record.number, records.size()));
		if (status == kRenderInterrupted)
			return status;
		if (status != kRenderSucceeded)
			exitStatus = status;
	}
	return exitStatus;
}
