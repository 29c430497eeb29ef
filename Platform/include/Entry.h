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

#endif
