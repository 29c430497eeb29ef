#ifndef VIEW_HISTORY_H
#define VIEW_HISTORY_H

// The views a fractal window has shown, for Back and Forward: each entry is
// everything of the fractal and its view that a picture depends on, so that
// going back to it shows that picture again exactly. The list is bounded by
// its count and by the bytes its precise corners and palettes take; the
// oldest entries go first.

#include <Colouring.h>
#include <Geometry.h>
#include <PreciseComplex.h>

#include <cstddef>
#include <deque>

// One view as it was shown. A part added to the fractal or the view that
// the picture depends on is one field here and one line of ForEachPart
// (ViewHistory.cpp), which takes, restores and compares the entries.
struct ViewEntry {
	Complex TopLeft;
	Complex BotRight;
	PreciseComplex PreciseTopLeft;
	PreciseComplex PreciseBotRight;
	double PixelWidth;
	long PixelScale;
	long NZooms;
	long MaxIterations;
	double MaxModulus;
	Complex ConstantC;
	Complex ConstantD;
	Colouring itsColouring;
	// The view's bounds' width and height when it was shown: an entry shown
	// again at another size keeps its centre and pixel width.
	float width;
	float height;
};

class FractalView;

// The entry of what the view and its fractal show now, at the view's size.
ViewEntry TakeViewEntry(const FractalView* view);
// Puts the entry's parts back into the view and its fractal (its size
// aside).
void PutViewEntry(const ViewEntry* entry, FractalView* view);

// The most entries a window keeps, and the most bytes their precise
// corners and palettes may take together (a corner of the deepest views
// takes a few hundred bytes and a palette at most 16 KB, so the count is the
// usual bound).
constexpr size_t kHistoryEntries = 1000;
constexpr size_t kHistoryBytes = 32 << 20;

class ViewHistory {
public:
	ViewHistory();

	// The entry shown now; null before the first is added.
	const ViewEntry* Current() const;
	// The entry `step` places from the current one (-1 the one Back goes to),
	// or null when there is none.
	const ViewEntry* Neighbour(long step) const;
	bool CanMove(long step) const { return Neighbour(step) != nullptr; }

	// Adds `entry` after the current one, dropping the entries forward of it,
	// and makes it current. `resized` tells that the entry differs from the
	// current one by the view's size; a resize that follows another takes
	// its place rather than adding one, so that dragging a window's edge
	// leaves one entry.
	void Add(const ViewEntry& entry, bool resized);
	// Puts `entry` in the current entry's place (the first entry again
	// while its window is still being made, or an entry refitted to the
	// view it is shown in).
	void ReplaceCurrent(const ViewEntry& entry);
	// The current entry takes `colouring`: a change of colours alone is not
	// a new view, and Back then Forward come back to the colours in effect.
	void RecolourCurrent(const Colouring& colouring);
	// Moves `step` places (-1 back, +1 forward); false, moving nowhere, when
	// there is no entry there.
	bool Move(long step);
	// Drops the current entry, the last one, and makes the one before it
	// current: a change whose render was stopped before it was shown.
	void DropCurrent();

	size_t Count() const { return fEntries.size(); }

private:
	void Trim();

	std::deque<ViewEntry> fEntries;
	size_t fCurrent;
	// The bytes of the precise corners and palettes of all entries.
	size_t fBytes;
	// The current entry was added by a resize.
	bool fCurrentResized;
};

#endif
