// Directories: an open directory, its resolved path, and the creation of
// files in it.

#include <Directory.h>

#include <Entry.h>
#include <File.h>

#include "storage/StatusFromErrno.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

using BPrivate::StatusFromErrno;

BDirectory::BDirectory() = default;

BDirectory::BDirectory(const entry_ref* ref)
{
	SetTo(ref);
}

BDirectory::BDirectory(const char* path)
{
	SetTo(path);
}

BDirectory::~BDirectory() = default;

status_t BDirectory::SetTo(const entry_ref* ref)
{
	if (ref == nullptr) {
		Unset();
		return fStatus = B_BAD_VALUE;
	}
	std::string path = ref->Path();
	return SetTo(path.c_str());
}

status_t BDirectory::SetTo(const char* path)
{
	// Whatever was open is given up first, so a failed call leaves the directory unset.
	Unset();
	if (path == nullptr || path[0] == '\0')
		return fStatus = B_BAD_VALUE;
	// O_DIRECTORY makes the call fail for anything that is not a directory.
	int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return fStatus = StatusFromErrno(errno);
	std::unique_ptr<char, decltype(&std::free)> real(realpath(path, nullptr), &std::free);
	if (!real) {
		// The error is read before close, which may overwrite errno.
		status_t status = StatusFromErrno(errno);
		close(fd);
		return fStatus = status;
	}
	// Set only once both the open and the path have succeeded, so descriptor and path belong
	// together.
	fFd = fd;
	fPath = real.get();
	return fStatus = B_OK;
}

void BDirectory::Unset()
{
	BNode::Unset();
	fPath.clear();
}

status_t BDirectory::CreateFile(const char* name, BFile* file, bool failIfExists)
{
	if (fFd < 0)
		return B_NO_INIT;
	// These early answers leave the caller's file untouched; past them, its old contents are
	// released even if creation fails.
	if (name == nullptr || name[0] == '\0' || file == nullptr)
		return B_BAD_VALUE;
	file->Unset();
	// An existing file is either refused or emptied.
	int flags = O_RDWR | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
	// A relative name is looked up from the open descriptor, so it still works after the directory
	// was renamed.
	int fd = openat(fFd, name, flags, 0666);
	if (fd < 0)
		return file->fStatus = StatusFromErrno(errno);
	file->fFd = fd;
	file->fMode = B_READ_WRITE;
	return file->fStatus = B_OK;
}

const char* BDirectory::Path() const
{
	return fPath.c_str();
}
