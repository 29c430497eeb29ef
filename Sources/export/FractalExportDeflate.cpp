// The compression of an export's bands: each band deflated on its own into a
// segment, and the one zlib stream the segments make when joined, as
// parallel gzip tools join theirs.

#include "FractalExportParts.h"

#include <new>
#include <zlib.h>

namespace {

// Measured on the full Mandelbrot view at 1000 iterations: level 3 takes
// less than half the time of zlib's usual level 6 for a file a quarter
// larger, and then the export takes about a quarter longer than its render
// alone instead of two thirds.
constexpr int kCompressionLevel = 3;
// Raw deflate data (no zlib header or trailer) with the largest window.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;
constexpr size_t kFirstOutputSize = 1 << 16;

} // namespace

struct ExportDeflater::Stream {
	z_stream z;
	bool ready;
};

ExportDeflater::ExportDeflater(long width)
	:
	fStream(new (std::nothrow) Stream()),
	fOutLength(0),
	fAdler(ExportStreamAdlerStart()),
	fLength(0),
	fStatus(B_OK)
{
	if (fStream == nullptr) {
		fStatus = B_NO_MEMORY;
		return;
	}
	fStream->ready = deflateInit2(&fStream->z, kCompressionLevel, Z_DEFLATED, kRawWindowBits,
		kMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
	if (!fStream->ready) {
		fStatus = B_NO_MEMORY;
		return;
	}
	try {
		fRow.resize(1 + 3 * (size_t)width);
		fOut.resize(kFirstOutputSize);
	} catch (const std::bad_alloc&) {
		fStatus = B_NO_MEMORY;
	}
}

ExportDeflater::~ExportDeflater()
{
	if (fStream != nullptr && fStream->ready)
		deflateEnd(&fStream->z);
}

status_t ExportDeflater::InitCheck() const
{
	return fStatus;
}

status_t ExportDeflater::AddRow(const uint8* pixels)
{
	if (fStatus != B_OK)
		return fStatus;
	uint8* out = fRow.data();
	*out++ = 0;
	size_t width = (fRow.size() - 1) / 3;
	for (size_t c = 0; c < width; c++, pixels += 4) {
		*out++ = pixels[2];
		*out++ = pixels[1];
		*out++ = pixels[0];
	}
	fAdler = adler32(fAdler, fRow.data(), fRow.size());
	fLength += fRow.size();
	return fStatus = Deflate(fRow.data(), fRow.size(), Z_NO_FLUSH);
}

// A sync flush ends the segment with an empty stored block, on a byte
// boundary, and leaves every block in it non-final, so the next segment's
// blocks may follow directly.
status_t ExportDeflater::EndBand(bool last, ExportSegment* segment)
{
	if (fStatus == B_OK)
		fStatus = Deflate(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH);
	if (fStatus != B_OK)
		return fStatus;
	try {
		segment->data.assign(fOut.begin(), fOut.begin() + fOutLength);
	} catch (const std::bad_alloc&) {
		return fStatus = B_NO_MEMORY;
	}
	segment->adler = fAdler;
	segment->length = fLength;
	fOutLength = 0;
	fAdler = ExportStreamAdlerStart();
	fLength = 0;
	deflateReset(&fStream->z);
	return B_OK;
}

// Runs deflate over the input until it is taken whole and, for a flush,
// until everything is out, growing the output as it fills.
status_t ExportDeflater::Deflate(const uint8* data, size_t length, int flush)
{
	z_stream& z = fStream->z;
	z.next_in = (Bytef*)data;
	z.avail_in = (uInt)length;
	for (;;) {
		if (fOutLength == fOut.size()) {
			try {
				fOut.resize(2 * fOut.size());
			} catch (const std::bad_alloc&) {
				return B_NO_MEMORY;
			}
		}
		z.next_out = fOut.data() + fOutLength;
		z.avail_out = (uInt)(fOut.size() - fOutLength);
		int result = deflate(&z, flush);
		fOutLength = fOut.size() - z.avail_out;
		if (result == Z_STREAM_ERROR)
			return B_ERROR;
		if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0)
			return B_OK;
	}
}

// CMF: deflate with a 32 KiB window; FLG: the level's class (fastest, fast,
// usual, smallest) and the check bits that make the pair a multiple of 31.
void ExportStreamHeader(uint8 header[2])
{
	const int cmf = 0x78;
	const int levelClass = kCompressionLevel < 2 ? 0 : kCompressionLevel < 6 ? 1
		: kCompressionLevel == 6 ? 2 : 3;
	int flg = levelClass << 6;
	flg += (31 - (cmf * 256 + flg) % 31) % 31;
	header[0] = (uint8)cmf;
	header[1] = (uint8)flg;
}

uint32 ExportStreamAdlerStart()
{
	return (uint32)adler32(0, Z_NULL, 0);
}

uint32 ExportStreamAdler(uint32 adler, const ExportSegment* segment)
{
	return (uint32)adler32_combine(adler, segment->adler, (z_off_t)segment->length);
}
