// Entry references: a resolved directory path and a leaf name.

#include <Entry.h>

#include "storage/StatusFromErrno.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// The canonical form of an existing directory's path.
status_t ResolvedPath(const std::string& path, std::string* resolved)
{
	// realpath allocates the result with malloc, hence free as the deleter.
	std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
	if (!real)
		return BPrivate::StatusFromErrno(errno);
	*resolved = real.get();
	return B_OK;
}

// Expects a path with a slash: /a/b gives /a and b, while /etc gives / and etc, because the part
// before its slash would be empty.
void Split(const std::string& path, std::string* parent, std::string* leaf)
{
	size_t slash = path.rfind('/');
	*parent = slash == 0 ? "/" : path.substr(0, slash);
	*leaf = path.substr(slash + 1);
}

}

entry_ref::entry_ref(const char* dir, const char* leaf)
	: directory(dir != nullptr ? dir : ""),
	  name(leaf != nullptr ? leaf : "")
{
}

std::string entry_ref::Path() const
{
	// An unset reference gives an empty path, not the root.
	if (directory.empty() && name.empty())
		return std::string();
	// A directory such as / already ends in a slash, so no second one is added.
	if (!directory.empty() && directory.back() == '/')
		return directory + name;
	return directory + "/" + name;
}

bool entry_ref::operator==(const entry_ref& other) const
{
	return directory == other.directory && name == other.name;
}

status_t get_ref_for_path(const char* path, entry_ref* ref)
{
	if (path == nullptr || path[0] == '\0' || ref == nullptr)
		return B_BAD_VALUE;
	std::string absolute = path;
	if (absolute[0] != '/') {
		std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
		if (!cwd)
			return BPrivate::StatusFromErrno(errno);
		absolute = std::string(cwd.get()) + "/" + absolute;
	}
	// Turns /a/b// into /a/b, but leaves a lone / as it is.
	while (absolute.size() > 1 && absolute.back() == '/')
		absolute.pop_back();

	std::string parent, leaf;
	Split(absolute, &parent, &leaf);
	if (leaf == "." || leaf == ".." || leaf.empty()) {
		// A name that only moves through directories: resolve it whole.
		std::string resolved;
		status_t status = ResolvedPath(absolute, &resolved);
		if (status != B_OK)
			return status;
		// The root has no leaf name, so it is stored as / with the leaf "." instead.
		if (resolved == "/") {
			*ref = entry_ref("/", ".");
			return B_OK;
		}
		Split(resolved, &parent, &leaf);
	}
	std::string directory;
	// Only the parent has to exist. The leaf may be missing, and a leaf that is a symbolic link is
	// kept as the link rather than followed.
	status_t status = ResolvedPath(parent, &directory);
	if (status != B_OK)
		return status;
	*ref = entry_ref(directory.c_str(), leaf.c_str());
	return B_OK;
}
