#ifndef RENDER_COMMAND_PARTS_H
#define RENDER_COMMAND_PARTS_H

// The pieces of wexla-render: its options, the records of its input, and the
// progress it shows while a picture is made.

#include <FractalExport.h>
#include <FractalText.h>
#include <PaletteFiles.h>

#include <string>
#include <vector>

// Exit statuses: success, a failure of the input, a record or the output,
// a bad command line, and an export interrupted by a signal.
constexpr int kRenderSucceeded = 0;
constexpr int kRenderFailed = 1;
constexpr int kRenderBadUsage = 2;
constexpr int kRenderInterrupted = 130;

struct RenderOptions {
	bool answered;		// the help or the version was asked for, and printed
	long width;			// 0: the view's own width
	int32 threads;		// 0: one per processor
	bool all;			// render an input of more than kRecordsWithoutAsking fractals
	std::string input;
	std::string output;
	// The colouring asked for, over each fractal's own: a palette's name
	// (empty: the fractal's) or file, read once with the command line, smooth
	// colouring, a density and a shift when given.
	std::string palette;
	bool paletteIsFile;
	PaletteFile paletteFile;
	bool smooth;
	bool densityGiven;
	double density;
	bool shiftGiven;
	double shift;
};

struct Colouring;

// Changes `colouring` as the options ask.
void RenderOptionsColouring(const RenderOptions& options, Colouring* colouring);

// Reads the command line, printing the help or the version when one is asked
// for. B_OK, or B_BAD_VALUE for a command line that is wrong, its message and
// the usage given.
status_t RenderOptionsRead(int argc, char** argv, RenderOptions* options);

// Prints the command's name ("wexla-render" unless RenderCommandName set
// another), ": " and the message on standard error.
void RenderMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The name RenderMessage gives, for the commands that share these pieces.
void RenderCommandName(const char* name);

// Until RenderSignalsRelease, an interrupt (Ctrl+C) or termination signal
// only marks the command interrupted, for RenderInterrupted to tell between
// the steps of its work.
void RenderSignalsCatch();
void RenderSignalsRelease();
bool RenderInterrupted();
// Seconds as m:ss, or h:mm:ss from an hour on.
std::string RenderDuration(double seconds);

// One record of the input, numbered from 1 in the order of the text; a
// record the reader refuses is kept, unreadable, with the reader's reason,
// so the others keep their numbers.
struct RenderInputRecord {
	FractalText text;
	bool readable;
	long number;
	std::string reason;
};

// Reads every record of the file, a fractal text or a picture that Wexla
// wrote, by the program's reader rules. B_OK; otherwise the message is given
// and the status tells why: B_IS_A_DIRECTORY, the status of opening or
// reading the file, B_BAD_TYPE for a named pipe, a device or another file
// that is not a regular one, B_FILE_ERROR for an empty file, B_NAME_NOT_FOUND for a
// file that holds no record (a picture without our text included),
// B_BAD_DATA for a picture damaged ahead of its text, B_NO_MEMORY.
status_t RenderInputRead(const char* path, std::vector<RenderInputRecord>* records);

// The picture of a record read from text, at `width` pixels (0: the
// window's own view width), with the record's own text and the title its
// window would have. B_BAD_VALUE when the picture would be too large.
status_t RenderRecordSet(RenderInputRecord* theInput, long width, ExportRecord* theRecord);

// The progress of one export on standard error, as a bar with the time left
// when standard error is a terminal, and nothing otherwise. An interrupt
// (Ctrl+C) or termination signal while it is listening cancels the export.
class RenderProgress : public ExportListener {
public:
	RenderProgress(const std::string& name);
	virtual ~RenderProgress();
	virtual void ExportProgress(double fraction) override;
	virtual bool ExportCancelled() override;
	// Ends the bar's line once the export is over.
	void Finish(status_t status);

private:
	void Draw(double fraction);

	std::string fName;
	bool fShown;
	bigtime_t fStart;
	bigtime_t fLastDrawn;
};

#endif
