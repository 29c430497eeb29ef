// The desktop class and the window icon of the program's windows.

#include "display/SdlDesktop.h"

#include <png.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace display {

namespace {

// The folder of the running executable, with a trailing slash, or "" when
// it cannot be found.
std::string ExecutableFolder()
{
	char path[PATH_MAX];
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
		return std::string();
	std::string folder(path, (size_t)length);
	return folder.substr(0, folder.rfind('/') + 1);
}

Surface ReadPng(const std::string& path)
{
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return nullptr;
	image.format = PNG_FORMAT_RGBA;
	Surface surface(SDL_CreateRGBSurfaceWithFormat(0, (int)image.width, (int)image.height, 32,
		SDL_PIXELFORMAT_RGBA32));
	if (!surface) {
		png_image_free(&image);
		return nullptr;
	}
	// Finishing the read releases the image's resources, read or not.
	if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr))
		return nullptr;
	return surface;
}

} // namespace

void NameDesktopClass()
{
	// SDL names the X11 class, and the Wayland application id, after this
	// variable when it is set, and after the executable's file otherwise.
	setenv("SDL_VIDEO_X11_WMCLASS", DESKTOP_ID, 0);
}

Surface LoadWindowIcon()
{
	std::string folder = ExecutableFolder();
	if (folder.empty())
		return nullptr;
	const std::string name = DESKTOP_ID ".png";
	if (Surface icon = ReadPng(folder + name))
		return icon;
	return ReadPng(folder + DESKTOP_INSTALLED_ICONS "/" + name);
}

} // namespace display
