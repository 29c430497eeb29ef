// What reading the text of a picture may cost, for pictures made to cost
// much: text chunks past the first few are skipped, and none is read whole or
// inflated beyond a megabyte.

#include "ExportTesting.h"

#include <File.h>
#include <FractalPNG.h>

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace export_testing;

namespace {

const std::string kText = "$\n&Fractal\n&Mandelbrot\n80 500 100 587\n&Iterations\n50\n";

std::string BigEndianBytes(uint32 value)
{
	return {(char)(value >> 24), (char)(value >> 16), (char)(value >> 8), (char)value};
}

std::string ChunkBytes(const std::string& type, const std::string& data)
{
	std::string typeAndData = type + data;
	uint32 crc = (uint32)crc32(0, (const Bytef*)typeAndData.data(), typeAndData.size());
	return BigEndianBytes((uint32)data.size()) + typeAndData + BigEndianBytes(crc);
}

std::string Deflated(const std::string& bytes)
{
	uLongf size = compressBound(bytes.size());
	std::string deflated(size, '\0');
	compress2((Bytef*)&deflated[0], &size, (const Bytef*)bytes.data(), bytes.size(), 9);
	deflated.resize(size);
	return deflated;
}

// A picture of one black pixel with the given chunks between its header and
// its image data.
std::string Picture(const std::string& chunks)
{
	std::string header = BigEndianBytes(1) + BigEndianBytes(1) + std::string("\x08\x02\0\0\0", 5);
	return std::string("\x89PNG\r\n\x1a\n", 8) + ChunkBytes("IHDR", header) + chunks
		+ ChunkBytes("IDAT", Deflated(std::string(4, '\0'))) + ChunkBytes("IEND", "");
}

std::string OurText()
{
	return ChunkBytes("iTXt", std::string("Wexla fractal\0\0\0\0\0", 18) + kText);
}

std::string Comments(int count, const std::string& inflated)
{
	std::string chunk = ChunkBytes("zTXt", std::string("Comment\0\0", 9) + Deflated(inflated));
	std::string chunks;
	for (int n = 0; n < count; n++)
		chunks += chunk;
	return chunks;
}

long StatusKilobytes(const char* key)
{
	long kilobytes = -1;
	if (FILE* status = fopen("/proc/self/status", "r")) {
		char line[256];
		while (fgets(line, sizeof line, status) != nullptr) {
			if (strncmp(line, key, strlen(key)) == 0)
				kilobytes = atol(line + strlen(key));
		}
		fclose(status);
	}
	return kilobytes;
}

// How far the process's resident memory rose above where it stood while the
// action ran, in megabytes; negative when the system cannot tell.
double PeakGrowth(const std::function<void()>& action)
{
	// Free memory the allocator keeps would hide what the action takes.
	malloc_trim(0);
	FILE* refs = fopen("/proc/self/clear_refs", "w");
	if (refs == nullptr || fputs("5", refs) < 0 || fclose(refs) != 0)
		return -1;
	long before = StatusKilobytes("VmRSS:");
	action();
	return (StatusKilobytes("VmHWM:") - before) / 1024.0;
}

struct Case {
	const char* name;
	std::string chunks;
	status_t status;
};

TEST(FractalPNGBounds, ManyHugeOrInflatingChunksCostLittle)
{
	ScratchFolder folder;
	std::string megabyte(1000000, 'a');
	std::string ours = OurText();
	const Case cases[] = {
		// A megabyte of file whose chunks inflate to a gigabyte.
		{"bomb after ours", ours + Comments(990, megabyte), B_OK},
		{"bomb before ours", Comments(990, megabyte) + ours, B_NAME_NOT_FOUND},
		// Ours, too long to be ours, inflated or as it stands.
		{"ours inflating to 100 MB", ChunkBytes("zTXt", std::string("Wexla fractal\0\0", 15)
			+ Deflated(std::string(100000000, 'c'))), B_NAME_NOT_FOUND},
		{"ours of 8 MiB", ChunkBytes("tEXt", std::string("Wexla fractal\0", 14)
			+ std::string(8 << 20, 'b')), B_BAD_DATA},
		{"8 MiB after ours", ours + ChunkBytes("tEXt", std::string("Comment\0", 8)
			+ std::string(8 << 20, 'b')), B_BAD_DATA},
	};
	for (const Case& c : cases) {
		WriteFile(folder / "crafted.png", Picture(c.chunks));
		status_t status = B_ERROR;
		std::string text;
		double growth = PeakGrowth([&] {
			BFile file((folder / "crafted.png").c_str(), B_READ_ONLY);
			status = FractalPNGTextRead(&file, &text);
		});
		if (growth < 0)
			GTEST_SKIP() << "the system does not tell a process's peak memory";
		EXPECT_EQ(status, c.status) << c.name;
		EXPECT_EQ(text, c.status == B_OK ? kText : "") << c.name;
		// Four chunks of a megabyte, each kept as read and as a text, with
		// what the sanitizers keep of freed memory and their shadow of it
		// (about 24 MB under the thread sanitizer): far below the gigabyte
		// that reading every chunk takes.
		EXPECT_LT(growth, 64.0) << c.name;
	}
}

// A picture of ours carries three text chunks, the first of them the
// fractal's; the fourth text chunk is the last read.
TEST(FractalPNGBounds, TheFourthTextChunkIsTheLastRead)
{
	ScratchFolder folder;
	for (int before = 0; before <= 4; before++) {
		WriteFile(folder / "late.png", Picture(Comments(before, "a") + OurText()));
		BFile file((folder / "late.png").c_str(), B_READ_ONLY);
		std::string text;
		EXPECT_EQ(FractalPNGTextRead(&file, &text), before < 4 ? B_OK : B_NAME_NOT_FOUND)
			<< before << " chunks before ours";
	}
}

} // namespace
