// Deep pictures: the views whose pixels doubles no longer tell apart, drawn
// row by row through the windows' deep kernel with one set of reference
// orbits for the whole picture.

#include <FractalExport.h>

#include <Bitmap.h>
#include <DeepRender.h>

namespace {

void FillView(const ExportRecord* theRecord, DeepView* view)
{
	view->TopLeft = theRecord->PreciseTopLeft;
	view->PixelWidth = theRecord->PixelWidth;
	view->Modulus = theRecord->Modulus;
	view->ConstantC = theRecord->ConstantC;
	view->MaxIterations = theRecord->MaxIterations;
	view->FractalID = theRecord->FractalID;
}

} // namespace

// The rule is the windows' own, asked of a job that covers the picture.
bool ExportNeedsDeepPath(const ExportRecord* theRecord)
{
	FractalData data;
	data.theBitmap = nullptr;
	data.Modulus = theRecord->Modulus;
	data.PixelWidth = theRecord->PixelWidth;
	data.TopLeft = theRecord->TopLeft;
	data.ConstantC = theRecord->ConstantC;
	data.ConstantD = theRecord->ConstantD;
	data.MaxIterations = theRecord->MaxIterations;
	data.FractalID = theRecord->FractalID;
	data.start = 0;
	data.nBytes = 4 * theRecord->width;
	data.nBits = data.nBytes * theRecord->height;
	return DeepPathNeeded(&data);
}

status_t ExportMakeDeepOrbits(const ExportRecord* theRecord, DeepOrbits* orbits,
	ExportListener* listener)
{
	DeepView view;
	FillView(theRecord, &view);
	DeepCancelTest cancelled;
	if (listener != nullptr)
		cancelled = [listener] { return listener->ExportCancelled(); };
	return MakeDeepOrbits(&view, theRecord->width, theRecord->height, orbits, cancelled);
}

// The kernel places a bitmap row by its distance from the reference row, so
// the picture's row r is row 0 of a bitmap whose reference lies r rows
// higher: the same offset, reached by the same sum, as in a window.
int64 ExportRenderDeepRow(const ExportRecord* theRecord, const DeepOrbits* orbits, long r,
	const rgb_color* colours, BBitmap* row)
{
	DeepOrbits shifted = *orbits;
	shifted.refRow -= r;
	DeepView view;
	FillView(theRecord, &view);
	DeepData data;
	FillDeepData(&data, &view, &shifted, row);
	return RenderDeepRows(&data, colours, BestKernelPath());
}
