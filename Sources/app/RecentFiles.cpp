// Wexla's entries in the desktop's list of recently used files, read and
// written with GLib's bookmark file, which keeps the other programs' entries
// as they are.

#include <RecentFiles.h>

#include <Application.h>
#include <WexlaApplication.h>
#include <WexlaWindows.h>

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

// The name the entries carry for Wexla, and how they open it again.
const char kApplicationName[] = "Wexla";
const char kApplicationExec[] = "wexla %u";

// The program's own notes do not cross: one reads or writes the list at a
// time.
std::mutex gListLock;

struct BookmarkFileFree {
	void operator()(GBookmarkFile* file) const { g_bookmark_file_free(file); }
};
using BookmarkFile = std::unique_ptr<GBookmarkFile, BookmarkFileFree>;

// The list as it is, an empty one when there is none yet; null when it is
// too large or cannot be read as a list.
BookmarkFile LoadList(const std::string& path)
{
	BookmarkFile list(g_bookmark_file_new());
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return list;
	if (!S_ISREG(info.st_mode) || info.st_size > kMaxRecentListBytes)
		return nullptr;
	GError* error = nullptr;
	if (!g_bookmark_file_load_from_file(list.get(), path.c_str(), &error)) {
		g_error_free(error);
		return nullptr;
	}
	return list;
}

// Writes through GLib's file replacement: a temporary file renamed over the
// list once complete, so that a reader sees the old list or the new one.
bool SaveList(GBookmarkFile* list, const std::string& path)
{
	gsize length = 0;
	gchar* data = g_bookmark_file_to_data(list, &length, nullptr);
	if (data == nullptr)
		return false;
	bool saved = false;
	std::string folder = path.substr(0, path.rfind('/'));
	if (length <= (gsize)kMaxRecentListBytes && g_mkdir_with_parents(folder.c_str(), 0700) == 0)
		saved = g_file_set_contents(path.c_str(), data, (gssize)length, nullptr);
	g_free(data);
	return saved;
}

std::string PathOfUri(const char* uri)
{
	gchar* path = g_filename_from_uri(uri, nullptr, nullptr);
	std::string text = path != nullptr ? path : "";
	g_free(path);
	return text;
}

} // namespace

std::string RecentListPath()
{
	const char* data = getenv("XDG_DATA_HOME");
	if (data != nullptr && data[0] == '/')
		return std::string(data) + "/recently-used.xbel";
	const char* home = getenv("HOME");
	return std::string(home != nullptr ? home : "") + "/.local/share/recently-used.xbel";
}

bool NoteRecentFile(const std::string& path, const char* mimeType)
{
	gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
	if (uri == nullptr)
		return false;
	std::lock_guard<std::mutex> hold(gListLock);
	std::string listPath = RecentListPath();
	BookmarkFile list = LoadList(listPath);
	bool noted = false;
	if (list) {
		g_bookmark_file_set_mime_type(list.get(), uri, mimeType);
		g_bookmark_file_add_application(list.get(), uri, kApplicationName, kApplicationExec);
		noted = SaveList(list.get(), listPath);
	}
	g_free(uri);
	return noted;
}

std::vector<std::string> RecentFiles(size_t count)
{
	struct Recent {
		gint64 stampMicroseconds;
		std::string path;
	};
	std::vector<Recent> recent;
	{
		std::lock_guard<std::mutex> hold(gListLock);
		BookmarkFile list = LoadList(RecentListPath());
		if (!list)
			return {};
		gsize uris = 0;
		gchar** all = g_bookmark_file_get_uris(list.get(), &uris);
		for (gsize k = 0; k < uris; k++) {
			GDateTime* stamp = nullptr;
			if (!g_bookmark_file_get_application_info(list.get(), all[k], kApplicationName,
					nullptr, nullptr, &stamp, nullptr))
				continue;
			std::string path = PathOfUri(all[k]);
			if (!path.empty())
				recent.push_back({g_date_time_to_unix(stamp) * 1000000
					+ g_date_time_get_microsecond(stamp), path});
		}
		g_strfreev(all);
	}
	std::stable_sort(recent.begin(), recent.end(),
		[](const Recent& a, const Recent& b) {
			return a.stampMicroseconds > b.stampMicroseconds;
		});
	std::vector<std::string> paths;
	for (size_t k = 0; k < recent.size() && k < count; k++)
		paths.push_back(recent[k].path);
	return paths;
}

void RememberRecentFile(const std::string& path, const char* mimeType)
{
	if (!NoteRecentFile(path, mimeType))
		return;
	WexlaApplication* app = static_cast<WexlaApplication*>(be_app);
	if (app != nullptr && app->theMainWindow != nullptr)
		app->theMainWindow->PostMessage(kMsgRecentChanged);
}
