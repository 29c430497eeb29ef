// The PNG file of an export, through libpng: signature, header and text
// chunks first, so that a reader finds the fractal's text without decoding
// the image, then the image data as chunks of a ready-made zlib stream.

#include "FractalExportParts.h"

#include <File.h>
#include <FractalPNG.h>

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace {

// libpng reports a failure by calling this and expects it not to return.
[[noreturn]] void PNGError(png_structp png, png_const_charp)
{
	((ExportPNGWriter*)png_get_error_ptr(png))->Failed(B_ERROR);
	longjmp(png_jmpbuf(png), 1);
}

void PNGWarning(png_structp, png_const_charp)
{
}

void PNGWrite(png_structp png, png_bytep data, size_t length)
{
	ExportPNGWriter* writer = (ExportPNGWriter*)png_get_io_ptr(png);
	while (length > 0) {
		ssize_t written = writer->File()->Write(data, length);
		if (written <= 0) {
			writer->Failed(written < 0 ? (status_t)written : B_IO_ERROR);
			png_error(png, "write failed");
		}
		data += written;
		length -= written;
	}
}

void PNGFlush(png_structp)
{
}

bool PlainText(const char* text)
{
	for (const unsigned char* c = (const unsigned char*)text; *c != '\0'; c++)
		if (*c < 0x20 || *c > 0x7e)
			return false;
	return true;
}

// A text chunk that refers to the text: tEXt for printable ASCII, otherwise
// iTXt, whose text is UTF-8.
png_text TextChunk(const char* keyword, const char* text)
{
	png_text chunk = {};
	chunk.compression = PlainText(text) ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
	chunk.key = (png_charp)keyword;
	chunk.text = (png_charp)text;
	chunk.text_length = strlen(text);
	return chunk;
}

} // namespace

ExportPNGWriter::ExportPNGWriter(BFile* file)
	:
	fFile(file),
	fPNG(png_create_write_struct(PNG_LIBPNG_VER_STRING, this, PNGError, PNGWarning)),
	fInfo(nullptr),
	fStatus(B_OK)
{
	if (fPNG != nullptr)
		fInfo = png_create_info_struct(fPNG);
	if (fInfo == nullptr) {
		fStatus = B_NO_MEMORY;
		return;
	}
	png_set_write_fn(fPNG, this, PNGWrite, PNGFlush);
}

ExportPNGWriter::~ExportPNGWriter()
{
	png_destroy_write_struct(&fPNG, &fInfo);
}

void ExportPNGWriter::Failed(status_t status)
{
	if (fStatus == B_OK)
		fStatus = status;
}

BFile* ExportPNGWriter::File() const
{
	return fFile;
}

// The fractal's text always goes in an iTXt chunk under our keyword, so that
// it reads back the same whatever it holds.
status_t ExportPNGWriter::WriteHeader(const ExportRecord* theRecord)
{
	if (fStatus != B_OK)
		return fStatus;
	png_text texts[3] = {
		TextChunk(kFractalTextKeyword, theRecord->text.c_str()),
		TextChunk("Title", theRecord->title.c_str()),
		TextChunk("Software", kWexlaSoftware),
	};
	texts[0].compression = PNG_ITXT_COMPRESSION_NONE;
	if (setjmp(png_jmpbuf(fPNG)))
		return fStatus;
	png_set_IHDR(fPNG, fInfo, (png_uint_32)theRecord->width, (png_uint_32)theRecord->height, 8,
		PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
		PNG_FILTER_TYPE_DEFAULT);
	png_set_text(fPNG, fInfo, texts, 3);
	png_write_info(fPNG, fInfo);
	return fStatus;
}

status_t ExportPNGWriter::WriteImageData(const uint8* data, size_t length)
{
	if (fStatus != B_OK)
		return fStatus;
	if (setjmp(png_jmpbuf(fPNG)))
		return fStatus;
	png_write_chunk(fPNG, (png_const_bytep)"IDAT", data, length);
	return fStatus;
}

status_t ExportPNGWriter::WriteEnd()
{
	if (fStatus != B_OK)
		return fStatus;
	if (setjmp(png_jmpbuf(fPNG)))
		return fStatus;
	png_write_chunk(fPNG, (png_const_bytep)"IEND", nullptr, 0);
	return fStatus;
}
