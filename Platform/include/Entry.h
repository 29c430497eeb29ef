#ifndef _ENTRY_H
#define _ENTRY_H

#include <SupportDefs.h>
#include <string>

// A reference to a file system entry: the directory that holds it (an
// absolute path) and its leaf name. The entry need not exist.
struct entry_ref {
	std::string directory;
	std::string name;

	entry_ref() = default;
	entry_ref(const char* dir, const char* leaf);

	// The entry's full path, directory + "/" + name; empty for an unset ref.
	std::string Path() const;
	bool operator==(const entry_ref& other) const;
	bool operator!=(const entry_ref& other) const { return !(*this == other); }
};

// Fills *ref for the path (made absolute, its parent directories resolved).
// B_BAD_VALUE for an empty path, B_ENTRY_NOT_FOUND when the parent directory
// does not exist.
status_t get_ref_for_path(const char* path, entry_ref* ref);

// A file system entry named by its path; the entry need not exist.
class BEntry {
public:
	explicit BEntry(const char* path);

	bool Exists() const;
	const char* Path() const;
	// Moves the entry to the path in one step; with clobber an entry already
	// there is replaced, otherwise B_FILE_EXISTS. The entry then names the
	// new path.
	status_t Rename(const char* path, bool clobber = false);
	// Removes the entry (a file or an empty directory).
	status_t Remove();

private:
	std::string fPath;
};

#endif
