// Helpers for the export and wexla-render tests: a scratch folder, the chunks
// of a PNG file read by hand, and its pixels decoded by libpng.
#ifndef TESTS_SUPPORT_EXPORT_TESTING_H
#define TESTS_SUPPORT_EXPORT_TESTING_H

#include <Bitmap.h>
#include <SupportDefs.h>

#include <dirent.h>
#include <gtest/gtest.h>
#include <fstream>
#include <png.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace export_testing {

inline std::string FileContents(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream contents;
	contents << in.rdbuf();
	return contents.str();
}

inline void WriteFile(const std::string& path, const std::string& contents)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << contents;
}

inline bool Exists(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0;
}

// Writes a grey RGB picture that carries no fractal, as any other program
// might write one.
inline bool WriteOtherPicture(const std::string& path, uint32 width, uint32 height)
{
	png_image image = {};
	image.version = PNG_IMAGE_VERSION;
	image.width = width;
	image.height = height;
	image.format = PNG_FORMAT_RGB;
	std::vector<uint8> pixels((size_t)width * height * 3, 0x80);
	return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

// A folder of its own in the temporary directory, removed with what it
// holds when the test ends.
class ScratchFolder {
public:
	ScratchFolder()
	{
		char pattern[] = "/tmp/wexla-export-XXXXXX";
		path = mkdtemp(pattern) != nullptr ? pattern : "";
	}
	~ScratchFolder()
	{
		chmod(path.c_str(), 0700);
		for (const std::string& name : Names())
			unlink((path + "/" + name).c_str());
		rmdir(path.c_str());
	}

	std::string operator/(const std::string& name) const { return path + "/" + name; }

	// The names of the entries, hidden ones included, in no set order.
	std::vector<std::string> Names() const
	{
		std::vector<std::string> names;
		if (DIR* dir = opendir(path.c_str())) {
			while (dirent* entry = readdir(dir)) {
				std::string name = entry->d_name;
				if (name != "." && name != "..")
					names.push_back(name);
			}
			closedir(dir);
		}
		return names;
	}

	std::string path;
};

// A tmpfs of its own over a scratch folder, for the failures that need a
// file system in a given state; only root may mount one.
class Mount {
public:
	Mount(const std::string& path, const char* options)
		:
		fPath(path),
		fMounted(getuid() == 0 && mount("tmpfs", path.c_str(), "tmpfs", 0, options) == 0)
	{
	}
	~Mount()
	{
		if (fMounted)
			umount2(fPath.c_str(), MNT_DETACH);
	}

	bool Mounted() const { return fMounted; }
	bool MakeReadOnly()
	{
		return mount(nullptr, fPath.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
	}

private:
	std::string fPath;
	bool fMounted;
};

// One chunk of a PNG file as it stands in the file.
struct Chunk {
	std::string type;
	std::string data;
	bool crcGood;
};

inline uint32 BigEndian(const std::string& bytes, size_t at)
{
	return (uint32)(uint8)bytes[at] << 24 | (uint32)(uint8)bytes[at + 1] << 16
		| (uint32)(uint8)bytes[at + 2] << 8 | (uint32)(uint8)bytes[at + 3];
}

// The chunks after the signature, up to the end of the file or the first
// chunk that does not fit in it.
inline std::vector<Chunk> Chunks(const std::string& file)
{
	std::vector<Chunk> chunks;
	size_t at = 8;
	while (at + 12 <= file.size()) {
		uint32 length = BigEndian(file, at);
		if (at + 12 + length > file.size())
			break;
		std::string typeAndData = file.substr(at + 4, 4 + length);
		uint32 crc = (uint32)crc32(0, (const Bytef*)typeAndData.data(), typeAndData.size());
		chunks.push_back({typeAndData.substr(0, 4), typeAndData.substr(4),
			crc == BigEndian(file, at + 8 + length)});
		at += 12 + length;
	}
	return chunks;
}

// A PNG's pixels decoded by libpng, as red, green and blue bytes.
struct Picture {
	bool decoded = false;
	long width = 0;
	long height = 0;
	int colourType = -1;
	std::vector<uint8> rgb;

	// The picture's pixel (x, y) as the B_RGB32 bytes blue, green, red.
	bool SameAs(const uint8* bgra, long x, long y) const
	{
		const uint8* p = &rgb[3 * (y * width + x)];
		return p[0] == bgra[2] && p[1] == bgra[1] && p[2] == bgra[0];
	}
};

inline Picture Decode(const std::string& path)
{
	Picture picture;
	png_image image = {};
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return picture;
	image.format = PNG_FORMAT_RGB;
	picture.width = image.width;
	picture.height = image.height;
	picture.rgb.resize(PNG_IMAGE_SIZE(image));
	picture.decoded = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
	std::string file = FileContents(path);
	if (file.size() > 25)
		picture.colourType = (uint8)file[25];
	return picture;
}

// Whether the picture shows exactly the bitmap's pixels.
inline ::testing::AssertionResult SamePixels(const Picture& picture, const uint8* bgra,
	long width, long height)
{
	if (!picture.decoded)
		return ::testing::AssertionFailure() << "the picture does not decode";
	if (picture.width != width || picture.height != height)
		return ::testing::AssertionFailure() << "the picture is " << picture.width << " x "
			<< picture.height << ", not " << width << " x " << height;
	for (long y = 0; y < height; y++)
		for (long x = 0; x < width; x++)
			if (!picture.SameAs(bgra + 4 * (y * width + x), x, y))
				return ::testing::AssertionFailure() << "pixel (" << x << ", " << y
					<< ") differs";
	return ::testing::AssertionSuccess();
}

} // namespace export_testing

#endif
