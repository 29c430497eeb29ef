// Reading back the fractal text of a picture that Wexla wrote, from its text
// chunks, and the names the pictures carry.

#include <FractalPNG.h>

#include <File.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <png.h>

const char kFractalTextKeyword[] = "Wexla fractal";
const char kWexlaSoftware[] = "Wexla " WEXLA_VERSION;

namespace {

constexpr size_t kSignatureSize = 8;
// Our text chunk holds a few hundred bytes; a text chunk ahead of the image
// data that holds more than this, as it stands or once inflated, is not read.
constexpr png_alloc_size_t kLargestChunk = 1 << 20;
// A picture of ours carries three text chunks straight after its header:
// the fractal's text, its title and the program's name. Past the first few,
// text chunks are skipped unread, so that a small file of many chunks that
// each inflate to the largest cannot take a gigabyte, nor the time to
// inflate it.
constexpr png_uint_32 kTextChunksKept = 4;
// The largest block libpng is given: a chunk's bytes with its keyword and
// the few bytes it adds. libpng bounds what it inflates by kLargestChunk but
// would read an uncompressed chunk whole, whatever its length.
constexpr png_alloc_size_t kLargestBlock = kLargestChunk + 4096;

png_voidp PNGAllocate(png_structp, png_alloc_size_t size)
{
	return size <= kLargestBlock ? malloc(size) : nullptr;
}

void PNGFree(png_structp, png_voidp block)
{
	free(block);
}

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
	// libpng's count of the chunks it may keep runs out two short of them.
	png_set_chunk_cache_max(png, kTextChunksKept + 2);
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
	png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PNGError,
		PNGWarning, nullptr, PNGAllocate, PNGFree);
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
