// The reader of the text a picture carries, over arbitrary bytes: as they
// stand, and as chunks whose checksums are made right, so that the chunks'
// contents are reached past the checksum test.

#include "TextChecks.h"

#include <File.h>
#include <FractalPNG.h>

#include <png.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

namespace text_checks {

namespace {

constexpr size_t kSignatureSize = 8;
// The most that a picture's text may be, as the reader bounds it.
constexpr size_t kLargestText = 1 << 20;

uint32_t BigEndian(const std::string& bytes, size_t at)
{
	return (uint32_t)(uint8_t)bytes[at] << 24 | (uint32_t)(uint8_t)bytes[at + 1] << 16
		| (uint32_t)(uint8_t)bytes[at + 2] << 8 | (uint32_t)(uint8_t)bytes[at + 3];
}

// The bytes with the checksum of every whole chunk after the signature
// made right; a last chunk cut short stays cut.
std::string WithChecksumsRight(std::string bytes)
{
	size_t at = kSignatureSize;
	while (at + 12 <= bytes.size()) {
		size_t length = BigEndian(bytes, at);
		if (length > bytes.size() - at - 12)
			break;
		uint32_t crc = (uint32_t)crc32(0, (const Bytef*)bytes.data() + at + 4, 4 + length);
		for (int k = 0; k < 4; k++)
			bytes[at + 8 + length + k] = (char)(crc >> (24 - 8 * k));
		at += 12 + length;
	}
	return bytes;
}

// Reads the text of the bytes as a file holding them; what went wrong, or
// an empty string.
std::string CheckOne(const std::string& bytes)
{
	int fd = memfd_create("picture", 0);
	if (fd < 0 || write(fd, bytes.data(), bytes.size()) != (ssize_t)bytes.size()) {
		if (fd >= 0)
			close(fd);
		return "";
	}
	std::string failure;
	BFile file(("/proc/self/fd/" + std::to_string(fd)).c_str(), B_READ_ONLY);
	std::string text = "unchanged";
	status_t status = FractalPNGTextRead(&file, &text);
	switch (status) {
		case B_OK:
			if (text.size() > kLargestText)
				failure = "a text of " + std::to_string(text.size()) + " bytes was read";
			break;
		case B_BAD_TYPE:
		case B_NAME_NOT_FOUND:
		case B_BAD_DATA:
		case B_NO_MEMORY:
			if (text != "unchanged")
				failure = "a failed reading changed the text";
			break;
		default:
			failure = "the reading answered " + std::to_string(status);
	}
	bool picture = bytes.size() >= kSignatureSize && png_sig_cmp(
		(png_const_bytep)bytes.data(), 0, kSignatureSize) == 0;
	if (failure.empty() && (status == B_BAD_TYPE) == picture)
		failure = picture ? "a picture was taken for another file" : "another file was read";
	file.Unset();
	close(fd);
	return failure;
}

} // namespace

std::string CheckPictureText(const uint8_t* data, size_t size)
{
	std::string bytes((const char*)data, size);
	// The signature in front, as most inputs worth reading have it.
	std::string withSignature = std::string("\x89PNG\r\n\x1a\n", kSignatureSize) + bytes;
	for (const std::string& input : {bytes, WithChecksumsRight(bytes), WithChecksumsRight(withSignature)}) {
		std::string failure = CheckOne(input);
		if (!failure.empty())
			return failure;
	}
	return "";
}

} // namespace text_checks
