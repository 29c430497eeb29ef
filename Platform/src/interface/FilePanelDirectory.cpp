// Reading and ordering the folder that a file panel shows.

#include "FilePanelDirectory.h"

#include "storage/StatusFromErrno.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns a path into the sorted listing that a file panel shows. SetTo cleans the path by its text
// alone and hands over to Reload, which reads the folder, drops hidden and filtered names, and
// sorts the rest with PanelEntryBefore. A failed open leaves an empty list and a note from
// NoteForStatus, with the path still set. Row numbers and entry references taken before a Reload
// no longer hold after it.
const char* NoteForStatus(status_t status)
{
	switch (status) {
		case B_PERMISSION_DENIED:
			return "This folder cannot be read: permission denied.";
		case B_ENTRY_NOT_FOUND:
			return "This folder does not exist.";
		case B_NOT_A_DIRECTORY:
			return "This is not a folder.";
		default:
			return "This folder cannot be read.";
	}
}

// Whether the entry is a folder, following symbolic links; a link that
// leads nowhere counts as a file.
bool IsDirectory(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WorkingDirectory()
{
	std::vector<char> buffer(4096);
	// ERANGE means the buffer was too small, so it doubles and tries again; any other failure
	// falls back to the root.
	while (getcwd(buffer.data(), buffer.size()) == nullptr) {
		if (errno != ERANGE)
			return "/";
		buffer.resize(buffer.size() * 2);
	}
	return buffer.data();
}

bool HasSuffix(const std::string& name, const char* suffix)
{
	size_t length = strlen(suffix);
	// The size test runs first to keep the pointer inside the name; being strict, it also rejects
	// a bare ".fr".
	return name.size() > length && strcasecmp(name.c_str() + name.size() - length, suffix) == 0;
}

} // namespace

std::string PanelNormalPath(const std::string& path)
{
	std::string full = (!path.empty() && path[0] == '/') ? path : WorkingDirectory() + "/" + path;
	std::vector<std::string> parts;
	size_t start = 0;
	// The bound is inclusive, so a trailing slash gives one last empty part, which is skipped. For
	// example "/a//b/./../c/" drops b at ".." and becomes "/a/c".
	while (start <= full.size()) {
		size_t end = full.find('/', start);
		if (end == std::string::npos)
			end = full.size();
		std::string part = full.substr(start, end - start);
		// The previous name is removed without looking at links on disk; at the root there is
		// nothing to remove.
		if (part == "..") {
			if (!parts.empty())
				parts.pop_back();
		} else if (!part.empty() && part != ".") {
			parts.push_back(part);
		}
		start = end + 1;
	}
	std::string result;
	for (const std::string& part : parts)
		result += "/" + part;
	return result.empty() ? "/" : result;
}

std::string PanelHomePath()
{
	const char* home = getenv("HOME");
	// An empty HOME counts as unset, since PanelNormalPath would turn it into the working
	// directory.
	if (home != nullptr && home[0] != '\0')
		return PanelNormalPath(home);
	const struct passwd* user = getpwuid(getuid());
	if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] != '\0')
		return PanelNormalPath(user->pw_dir);
	return "/";
}

// A PNG picture may carry a fractal, so the filter lets every one through;
// opening one that carries none gets the reader's alert.
bool PanelIsFractalName(const std::string& name)
{
	return HasSuffix(name, ".fr") || HasSuffix(name, ".png");
}

bool PanelEntryBefore(const PanelEntry& a, const PanelEntry& b)
{
	if (a.isDirectory != b.isDirectory)
		return a.isDirectory;
	int folded = strcasecmp(a.name.c_str(), b.name.c_str());
	if (folded != 0)
		return folded < 0;
	// std::sort promises no order among equals, so the bytes settle names such as "A" and "a".
	return a.name < b.name;
}

PanelDirectory::PanelDirectory()
	:
	fPath("/")
{
}

status_t PanelDirectory::SetTo(const std::string& path)
{
	fPath = PanelNormalPath(path);
	return Reload();
}

status_t PanelDirectory::Reload()
{
	fEntries.clear();
	fNote.clear();
	fFilteredOut = 0;
	DIR* dir = opendir(fPath.c_str());
	if (dir == nullptr) {
		status_t status = BPrivate::StatusFromErrno(errno);
		fNote = NoteForStatus(status);
		return status;
	}
	while (const struct dirent* entry = readdir(dir)) {
		// This also drops "." and ".."; names skipped here are not counted in fFilteredOut.
		if (entry->d_name[0] == '.')
			continue;
		std::string name = entry->d_name;
		bool isDirectory = IsDirectory(PathOf(name));
		if (fFractalFilter && !isDirectory && !PanelIsFractalName(name)) {
			fFilteredOut++;
			continue;
		}
		fEntries.push_back(PanelEntry{name, isDirectory});
	}
	closedir(dir);
	std::sort(fEntries.begin(), fEntries.end(), PanelEntryBefore);
	return B_OK;
}

std::string PanelDirectory::ParentPath() const
{
	size_t slash = fPath.rfind('/');
	if (slash == std::string::npos || slash == 0)
		return "/";
	return fPath.substr(0, slash);
}

std::string PanelDirectory::PathOf(const std::string& name) const
{
	return fPath == "/" ? "/" + name : fPath + "/" + name;
}

std::string PanelDirectory::Leaf() const
{
	// For "/" this is substr(1) of a one-character string, which is valid and empty.
	return fPath.substr(fPath.rfind('/') + 1);
}

int32 PanelDirectory::IndexOf(const std::string& name) const
{
	for (size_t i = 0; i < fEntries.size(); i++) {
		if (fEntries[i].name == name)
			return (int32)i;
	}
	return -1;
}
