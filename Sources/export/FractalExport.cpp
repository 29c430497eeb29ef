// The export of a fractal as a PNG picture: the temporary file beside the
// target, the picture written into it, and the rename that puts it in place.

#include <FractalExport.h>

#include "FractalExportParts.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <OS.h>

#include <sched.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Tries this many names before giving up on making a temporary file.
constexpr int kTemporaryNames = 1000;

bool SizeFits(const ExportRecord* theRecord)
{
	return theRecord->width >= 1 && theRecord->width <= kExportMaxSide
		&& theRecord->height >= 1 && theRecord->height <= kExportMaxSide;
}

// A new file in the folder that no one else has, named so that it shows what
// it is should it ever be left behind.
status_t CreateTemporary(BDirectory* folder, BFile* file, std::string* path)
{
	status_t status = B_FILE_EXISTS;
	for (int n = 0; n < kTemporaryNames && status == B_FILE_EXISTS; n++) {
		std::string name = ".wexla-export-" + std::to_string((long)getpid()) + "-"
			+ std::to_string(n) + ".png.part";
		status = folder->CreateFile(name.c_str(), file, true);
		if (status == B_OK)
			*path = std::string(folder->Path()) + "/" + name;
	}
	return status;
}

status_t WritePicture(const ExportRecord* theRecord, const rgb_color* colours, int32 threads,
	BFile* file, ExportListener* listener, ExportTimes* times)
{
	ExportPNGWriter writer(file);
	status_t status = writer.WriteHeader(theRecord);
	if (status == B_OK)
		status = ExportBands(theRecord, colours, threads, &writer, listener, times);
	if (status == B_OK)
		status = writer.WriteEnd();
	if (status == B_OK)
		status = file->Sync();
	return status;
}

} // namespace

ExportListener::~ExportListener()
{
}

void ExportListener::ExportProgress(double)
{
}

bool ExportListener::ExportCancelled()
{
	return false;
}

int32 ExportCoreCount()
{
	cpu_set_t set;
	if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
		return CPU_COUNT(&set);
	unsigned int count = std::thread::hardware_concurrency();
	return count > 0 ? (int32)count : 1;
}

status_t ExportFractalImage(const ExportRecord* theRecord, const rgb_color* colours,
	int32 threads, const char* path, ExportListener* listener, ExportTimes* times)
{
	bigtime_t start = system_time();
	if (!SizeFits(theRecord))
		return B_BAD_VALUE;
	entry_ref ref;
	status_t status = get_ref_for_path(path, &ref);
	if (status != B_OK)
		return status;
	std::string target = ref.Path();
	if (BDirectory(target.c_str()).InitCheck() == B_OK)
		return B_IS_A_DIRECTORY;
	BDirectory folder(ref.directory.c_str());
	if (folder.InitCheck() != B_OK)
		return folder.InitCheck();

	BFile file;
	std::string temporary;
	status = CreateTemporary(&folder, &file, &temporary);
	if (status != B_OK)
		return status;
	status = WritePicture(theRecord, colours, threads > 0 ? threads : ExportCoreCount(), &file,
		listener, times);
	file.Unset();
	BEntry entry(temporary.c_str());
	if (status == B_OK)
		status = entry.Rename(target.c_str(), true);
	if (status != B_OK)
		entry.Remove();
	if (times != nullptr)
		times->wall = system_time() - start;
	return status;
}

// The statuses an export gives a meaning of its own; the others in the
// system's words.
const char* ExportStatusText(status_t status)
{
	switch (status) {
		case B_OK:
			return "Done";
		case B_CANCELED:
			return "Cancelled";
		case B_NO_MEMORY:
			return "Out of memory";
		case B_BAD_VALUE:
			return "The picture must be from 1 to 65536 pixels each way";
		case B_FILE_EXISTS:
			return "Unable to make a temporary file";
		default:
			return status_text(status);
	}
}
