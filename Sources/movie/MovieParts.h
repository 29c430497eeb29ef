#ifndef MOVIE_PARTS_H
#define MOVIE_PARTS_H

// The pieces of wexla-movie: its options, the dive's rule from the start view
// to the target, the frames and key frames it renders, the pictures it reads
// back, the frames made between key frames, the video and the progress.

#include <DeepRender.h>
#include <Fractal.h>
#include <FractalExport.h>
#include <FractalText.h>
#include <PreciseComplex.h>
#include <WidePixelWidth.h>

#include <memory>
#include <string>
#include <vector>

// Exit statuses, as wexla-render's.
constexpr int kMovieSucceeded = 0;
constexpr int kMovieFailed = 1;
constexpr int kMovieBadUsage = 2;
constexpr int kMovieInterrupted = 130;

// The most frames a movie has: over an hour at 60 frames a second, and six
// digits in the frames' names.
constexpr long kMovieMostFrames = 999999;

struct MovieOptions {
	bool answered;			// the help or the version was asked for, and printed
	std::string target;		// the .fr the dive ends at
	std::string start;		// the .fr it starts from; empty: the form's default region
	std::string folder;		// where the frames go
	long frames;			// in the whole movie
	long width;				// of a frame in pixels; 0: the target's view size
	long height;
	long first;				// the frames this run renders, numbered from 0
	long last;
	bool keyFrames;			// render key frames and scale the frames from them
	std::string video;		// the video to encode once the frames are there; empty: none
	bool assemble;			// only encode the video from the frames already there
	long crf;				// the encoder's quality: 0 lossless .. 51 worst
	long fps;				// frames a second
	int32 threads;			// 0: one per processor
};

// Reads the command line, printing the help or the version when one is asked
// for. B_OK, or B_BAD_VALUE for a command line that is wrong, its message and
// the usage given.
status_t MovieOptionsRead(int argc, char** argv, MovieOptions* options);

// One end of the dive, at the movie's frame size: the centre of the view to
// every digit its region holds, the pixel width, the iteration limit and the
// zoom count.
struct MovieEnd {
	PreciseComplex centre;
	long double PixelWidth;
	long MaxIterations;
	long NZooms;
};

// The dive: the target's record (its form, modulus, constants and colouring
// go to every frame), where its window stood, the frames' size and number,
// and the two ends.
struct MoviePlan {
	std::unique_ptr<Fractal> target;
	std::string title;
	float frameLeft;
	float frameTop;
	long width;
	long height;
	long frames;
	MovieEnd start;
	MovieEnd end;
	// The bits every centre is computed with: those of both ends' regions,
	// and enough below the smallest pixel a key frame has.
	long bits;
};

// The view of the dive at one pixel width (of a frame).
struct MovieView {
	PreciseComplex centre;
	long double PixelWidth;
	long MaxIterations;
	long NZooms;
};

// Sets the plan of a dive of `frames` frames of width x height pixels (0 x 0:
// the target's view size) from `start` (null: the default region of the
// target's form) to `target`. B_OK, or B_BAD_VALUE with the reason told:
// a start of another form.
status_t MoviePlanSet(const FractalText* target, const FractalText* start, long width,
	long height, long frames, MoviePlan* plan, std::string* reason);

// The rule of the dive. Frame k of N has the pixel width
//   w_k = w_s (w_t / w_s)^(k / (N - 1)),
// from the start's w_s to the target's w_t exactly, and the centre
//   c(w) = c_t + (c_s - c_t) (w - w_t) / (w_s - w_t),
// which is the zoom about the one fixed point P = (c_t - r c_s) / (1 - r),
// r = w_t / w_s, that takes the start onto the target: c(w) = P + (c_s - P)
// w / w_s. With w_s = w_t the centre moves in a straight line instead, by
// k / (N - 1) of the way. The iteration limit and the zoom count go
// log-linearly with the depth: M(w) = M_s (M_t / M_s)^u, u = log(w / w_s) /
// log(w_t / w_s) (k / (N - 1) with w_s = w_t), rounded, each end its own.
// The widths are worked out in MPFR and rounded once to the bits a view's
// width keeps.
long double MovieFramePixelWidth(const MoviePlan* plan, long k);
void MovieViewAt(const MoviePlan* plan, long double pixelWidth, MovieView* view);
void MovieFrameView(const MoviePlan* plan, long k, MovieView* view);

// The picture of `view` at `scale` times the frame's size and 1 / scale of
// its pixel width, over the same region: the export's record, with the
// fractal's own text and the title its window would have. B_OK,
// B_NO_MEMORY, or B_BAD_VALUE when the picture is too large for a window's
// text to describe, or for an export, and then, when `refusal` is given,
// the reason in it.
status_t MovieRecordSet(const MoviePlan* plan, const MovieView* view, long scale,
	ExportRecord* theRecord, std::string* refusal = nullptr);

// Key frames: one at every halving of the pixel width from the start's, the
// last at the target's, each at twice the frame size. Frames between key j
// and j + 1 are scaled from those two.
long MovieKeyCount(const MoviePlan* plan);
long double MovieKeyPixelWidth(const MoviePlan* plan, long j);
// The key frames whose pixel widths hold `pixelWidth` between them (j the
// wider, j + 1 the narrower), and how far from j to j + 1 it lies, from 0
// to 1 in the logarithm of the width.
void MovieKeyPair(const MoviePlan* plan, long double pixelWidth, long* j, double* along);

// The names in the folder, which depend on the number only.
std::string MovieFrameName(long k);
std::string MovieKeyName(long j);

// A picture in memory, B_RGB32 pixels row after row.
struct MoviePicture {
	long width = 0;
	long height = 0;
	std::vector<uint32> pixels;
};

// Reads a PNG picture's pixels. B_OK; B_BAD_DATA for a file that is not
// a PNG of at most kExportMaxSide pixels each way; B_NO_MEMORY; or the
// status of opening it.
status_t MoviePictureRead(const char* path, MoviePicture* picture);

// A key frame halved: each pixel the mean of a square of two by two, so that
// the picture has the frames' size and the key's view's own pixel width
// (its pixel centres lie where the frame's of that view would).
void MovieHalve(const MoviePicture* key, int32 threads, MoviePicture* half);

// Where a frame's pixel (x, y) falls in a key frame's picture of KW x KH
// pixels, in its pixels: X = scale (x - (W - 1) / 2) + (KW - 1) / 2 + shiftX,
// and Y likewise.
struct MovieKeyPlace {
	double scale;
	double shiftX;
	double shiftY;
};

// The place of the frame showing `frame` in the picture of `key` at
// `resolution` times the frames' (2 for the key frame, 1 halved).
MovieKeyPlace MovieKeyPlaceOf(const MovieView* frame, const MovieView* key, long resolution);

// Makes a frame from the two key frames around its depth: the wider key
// frame itself everywhere, and the narrower one halved, where it covers the
// frame, blended in by `along` (0: the wider alone, 1: the narrower wherever
// it reaches, fading out over its last few pixels so that no seam shows),
// each frame pixel interpolated between a picture's four pixels nearest to
// it. At `along` 0 each frame pixel falls amid four of the wider key
// frame's, and is their mean; at 1 it is a pixel of the narrower one
// halved: the same picture the next pair begins with, so that frames go on
// smoothly from one pair to the next. Made on `threads` threads (0: one per
// processor), the frame is the same whatever their number.
void MovieScaleFrame(const MoviePicture* wide, const MovieKeyPlace* widePlace,
	const MoviePicture* narrow, const MovieKeyPlace* narrowPlace, double along, int32 threads,
	MoviePicture* frame);

// The video: H.264 in MP4 through FFmpeg's libraries, the frames handed
// over one at a time and encoded as they come; the file takes its name only
// once it is complete (ReplacingFile.h).
class MovieVideo {
public:
	MovieVideo();
	~MovieVideo();
	MovieVideo(const MovieVideo&) = delete;
	MovieVideo& operator=(const MovieVideo&) = delete;

	// B_OK, or the status of the failure with its reason told.
	status_t Open(const char* path, long width, long height, long fps, long crf,
		std::string* reason);
	status_t Add(const MoviePicture* frame, std::string* reason);
	status_t Finish(std::string* reason);

private:
	struct Encoder;
	std::unique_ptr<Encoder> fEncoder;
};

// The progress of a run on standard error when it is a terminal: frames
// done of those to do, the time left and the current depth; nothing
// otherwise. An interrupt or termination signal while it listens cancels
// the export in progress.
class MovieProgress : public ExportListener {
public:
	MovieProgress(long toDo);
	virtual ~MovieProgress();
	virtual void ExportProgress(double fraction) override;
	virtual bool ExportCancelled() override;
	// Changes the count of pictures to do: a frame found done, a key frame
	// found to render.
	void Expect(long more);
	// A picture of that pixel width begins, or has been done.
	void Begin(const char* what, long double pixelWidth);
	void Done();
	// Ends the line once the run is over.
	void Finish();

private:
	void Draw();

	long fToDo;
	long fDone;
	double fFraction;
	std::string fWhat;
	long double fPixelWidth;
	bool fShown;
	bigtime_t fStart;
	bigtime_t fLastDrawn;
};

// What stands in the way of the plan's movie, in the words the user is
// told, or an empty text: an end deeper than DeepSmallestViewWidth() at
// the frames' size (half as deep with key frames, whose pixels are half a
// frame's), key frames with a target no deeper than the start, frames too
// large.
std::string MovieRefusal(const MoviePlan* plan, bool keyFrames);

// Renders the frames of the options' range not yet in the folder (and
// their key frames), then encodes the video when one is asked for. The exit
// status.
int MovieRun(const MovieOptions& options, const MoviePlan* plan);

// wexla-movie: the options, the inputs and the run. The exit status.
int MovieCommandRun(int argc, char** argv);

#endif
