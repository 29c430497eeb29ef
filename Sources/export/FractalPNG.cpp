// Reading back the fractal text of a picture that Wexla wrote, from its text
// chunks, and the names the pictures carry.

#include <FractalPNG.h>

#include <File.h>

#include <csetjmp>
#include <cstring>
#include <png.h>

const char kFractalTextKeyword[] = "Wexla fractal";
const char kWexlaSoftware[] = "Wexla " WEXLA_VERSION;

namespace {

constexpr size_t kSignatureSize = 8;
// Our text chunk holds a few hundred bytes; a chunk ahead of the image data
// that asks for more than this is not read.
constexpr png_alloc_size_t kLargestChunk = 1 << 20;

[[noreturn]] void PNGError(png_structp png, png_const_charp)
{
	longjmp(png_jmpbuf(png), 1);
}

void PNGWarning(png_structp, png_const_charp)
{
}

void PNGRead(png_structp png, png_bytep data, size_t length)
{
	BFile* file = (BFile*)png_get_io_ptr(png);
	if (file->Read(data, length) != (ssize_t)length)
		png_error(png, "short read");
}

// The text under our keyword among the chunks read so far.
status_t FindFractalText(png_structp png, png_infop info, std::string* theText)
{
	png_textp texts = nullptr;
	int count = png_get_text(png, info, &texts, nullptr);
	for (int i = 0; i < count; i++) {
		if (strcmp(texts[i].key, kFractalTextKeyword) == 0) {
			theText->assign(texts[i].text, strlen(texts[i].text));
			return B_OK;
		}
	}
	return B_NAME_NOT_FOUND;
}

// Reads the signature, the header and every chunk up to the image data.
status_t ReadChunksAheadOfImage(png_structp png, png_infop info, std::string* theText)
{
	if (setjmp(png_jmpbuf(png)))
		return B_BAD_DATA;
	png_set_sig_bytes(png, (int)kSignatureSize);
	png_set_chunk_malloc_max(png, kLargestChunk);
	png_read_info(png, info);
	return FindFractalText(png, info, theText);
}

} // namespace

bool FractalPNGHasSignature(BFile* theFile)
{
	png_byte signature[kSignatureSize];
	return theFile->Seek(0, SEEK_SET) == 0
		&& theFile->Read(signature, kSignatureSize) == (ssize_t)kSignatureSize
		&& png_sig_cmp(signature, 0, kSignatureSize) == 0;
}

status_t FractalPNGTextRead(BFile* theFile, std::string* theText)
{
	if (!FractalPNGHasSignature(theFile))
		return B_BAD_TYPE;
	png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGError,
		PNGWarning);
	png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
	if (info == nullptr) {
		png_destroy_read_struct(&png, nullptr, nullptr);
		return B_NO_MEMORY;
	}
	png_set_read_fn(png, theFile, PNGRead);
	status_t status = ReadChunksAheadOfImage(png, info, theText);
	png_destroy_read_struct(&png, &info, nullptr);
	return status;
}
