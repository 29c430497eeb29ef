/*
 * Tests, renames and removes a file system entry that is held only as a path, so each operation
 * looks at the disk anew.
 */
#include <Entry.h>

#include "storage/StatusFromErrno.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BEntry::BEntry(const char* path)
	: fPath(path != nullptr ? path : "")
{
}

bool BEntry::Exists() const
{
	struct stat info;
	// lstat does not follow links, so a dangling symbolic link exists too.
	return !fPath.empty() && lstat(fPath.c_str(), &info) == 0;
}

const char* BEntry::Path() const
{
	return fPath.c_str();
}

status_t BEntry::Rename(const char* path, bool clobber)
{
	if (path == nullptr || *path == '\0' || fPath.empty())
		return B_BAD_VALUE;
	// The kernel refuses an existing target within the rename itself.
	unsigned int flags = clobber ? 0 : RENAME_NOREPLACE;
	if (renameat2(AT_FDCWD, fPath.c_str(), AT_FDCWD, path, flags) != 0)
		return BPrivate::StatusFromErrno(errno);
	// Follows the entry only after success.
	fPath = path;
	return B_OK;
}

status_t BEntry::Remove()
{
	if (fPath.empty())
		return B_BAD_VALUE;
	return std::remove(fPath.c_str()) == 0 ? B_OK : BPrivate::StatusFromErrno(errno);
}
