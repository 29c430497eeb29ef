// The render driver: eight workers, each on every eighth row of a new
// bitmap, started in order and waited for in order.

#include <FractalRender.h>

#include <Bitmap.h>
#include <OS.h>

#include <new>
#include <stdio.h>
#include <stdlib.h>

namespace {

constexpr int kWorkers = 8;
constexpr int32 kWorkerPriority = 110;

void FreeRecords(FractalData** records)
{
	for (int k = 0; k < kWorkers; k++)
		free(records[k]);
}

// Allocates the eight job records, each a full copy of `first` with its own
// worker number. False, with nothing left allocated, when one is refused.
bool MakeRecords(const FractalData& first, FractalData** records)
{
	for (int k = 0; k < kWorkers; k++) {
		records[k] = (FractalData*)malloc(sizeof(FractalData));
		if (records[k] == nullptr) {
			FreeRecords(records);
			return false;
		}
		*records[k] = first;
		records[k]->start = k;
	}
	return true;
}

} // namespace

BBitmap* RenderFractalBitmap(Fractal* f, double pixelWidth, BRect bounds)
{
	BBitmap* bitmap = new (std::nothrow) BBitmap(bounds, B_RGB32, false, true);
	if (bitmap == nullptr)
		return nullptr;
	if (!bitmap->IsValid()) {
		delete bitmap;
		return nullptr;
	}
	FractalData first;
	FillFractalData(&first, f, pixelWidth, bitmap);
	FractalData* records[kWorkers] = {};
	if (!MakeRecords(first, records)) {
		delete bitmap;
		return nullptr;
	}

	thread_id workers[kWorkers];
	for (int k = 0; k < kWorkers; k++) {
		char name[16];
		snprintf(name, sizeof name, "fractal%d", k);
		workers[k] = spawn_thread(FractalThread, name, kWorkerPriority, records[k]);
		resume_thread(workers[k]);
	}
	for (int k = 0; k < kWorkers; k++) {
		status_t status;
		wait_for_thread(workers[k], &status);
	}
	FreeRecords(records);
	return bitmap;
}
