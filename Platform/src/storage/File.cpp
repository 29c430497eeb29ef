// Files: a regular file opened through a file descriptor. Copies and
// assignment duplicate the descriptor, so both objects share one open file
// and its position.

#include <File.h>

#include <Entry.h>

#include "storage/StatusFromErrno.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

using BPrivate::StatusFromErrno;

namespace {

// The access mode is compared as one value, not as separate bits, and anything unknown opens for
// reading only.
int OpenFlags(uint32 openMode)
{
	int flags = O_CLOEXEC;
	switch (openMode & B_ACCESS_MODE_MASK) {
		case B_WRITE_ONLY:
			flags |= O_WRONLY;
			break;
		case B_READ_WRITE:
			flags |= O_RDWR;
			break;
		default:
			flags |= O_RDONLY;
			break;
	}
	if (openMode & B_CREATE_FILE) {
		flags |= O_CREAT;
		// O_EXCL has a defined meaning only together with O_CREAT, so the flag is ignored without
		// B_CREATE_FILE.
		if (openMode & B_FAIL_IF_EXISTS)
			flags |= O_EXCL;
	}
	if (openMode & B_ERASE_FILE)
		flags |= O_TRUNC;
	// With O_APPEND each write goes to the end of the file, wherever Seek has put the position.
	if (openMode & B_OPEN_AT_END)
		flags |= O_APPEND;
	return flags;
}

}

BFile::BFile() = default;

BFile::BFile(const entry_ref* ref, uint32 openMode)
{
	SetTo(ref, openMode);
}

BFile::BFile(const char* path, uint32 openMode)
{
	SetTo(path, openMode);
}

BFile::BFile(const BFile& other)
{
	*this = other;
}

BFile& BFile::operator=(const BFile& other)
{
	// Without this check, Unset would close the very descriptor that is to be copied.
	if (this == &other)
		return *this;
	Unset();
	// Copying an unopened file passes on the status that tells why it is not open.
	if (other.fFd < 0) {
		fStatus = other.fStatus;
		return *this;
	}
	// Each object gets a descriptor of its own to close. This form also sets close-on-exec, which
	// a plain dup would not carry over.
	int fd = fcntl(other.fFd, F_DUPFD_CLOEXEC, 0);
	if (fd < 0) {
		fStatus = StatusFromErrno(errno);
		return *this;
	}
	fFd = fd;
	fMode = other.fMode;
	fStatus = B_OK;
	return *this;
}

BFile::~BFile() = default;

status_t BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	if (ref == nullptr) {
		Unset();
		return fStatus = B_BAD_VALUE;
	}
	std::string path = ref->Path();
	return SetTo(path.c_str(), openMode);
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
	// The old file is closed first, so a failure leaves the object without one.
	Unset();
	if (path == nullptr || path[0] == '\0')
		return fStatus = B_BAD_VALUE;
	// Opening never waits: a named pipe without a writer or a device that
	// is slow to answer would otherwise hold the calling thread. Once open,
	// reads and writes wait as usual.
	int fd = open(path, OpenFlags(openMode) | O_NONBLOCK, 0666);
	if (fd < 0)
		return fStatus = StatusFromErrno(errno);
	int flags = fcntl(fd, F_GETFL);
	// If the flags cannot be read, they are left alone instead of being overwritten with a wrong
	// set.
	if (flags >= 0)
		fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
	// Linux opens a directory for reading; a BFile is only ever a file.
	struct stat info;
	if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
		close(fd);
		return fStatus = B_IS_A_DIRECTORY;
	}
	fFd = fd;
	fMode = openMode;
	return fStatus = B_OK;
}

// Goes by the mode given at opening and answers false when no file is open.
bool BFile::IsReadable() const
{
	uint32 access = fMode & B_ACCESS_MODE_MASK;
	return fFd >= 0 && (access == B_READ_ONLY || access == B_READ_WRITE);
}

bool BFile::IsWritable() const
{
	uint32 access = fMode & B_ACCESS_MODE_MASK;
	return fFd >= 0 && (access == B_WRITE_ONLY || access == B_READ_WRITE);
}

// Keeps reading until size bytes have arrived, so a shorter count means the end of the file or an
// error on the way.
ssize_t BFile::Read(void* buffer, size_t size)
{
	if (fFd < 0)
		return B_NO_INIT;
	if (!IsReadable())
		return B_NOT_ALLOWED;
	if (buffer == nullptr && size > 0)
		return B_BAD_VALUE;
	char* bytes = static_cast<char*>(buffer);
	size_t done = 0;
	while (done < size) {
		ssize_t got = read(fFd, bytes + done, size - done);
		// A signal arrived before any byte was transferred, so the same piece is asked for again.
		if (got < 0 && errno == EINTR)
			continue;
		// Bytes already read are not lost: if 60 of 100 have arrived when an error occurs, the
		// answer is 60. Only an error before the first byte is returned as a status.
		if (got < 0)
			return done > 0 ? (ssize_t)done : StatusFromErrno(errno);
		if (got == 0)
			break;
		done += got;
	}
	return (ssize_t)done;
}

// Repeats partial writes until everything is out, and reports an error after some progress as the
// count so far, like Read.
ssize_t BFile::Write(const void* buffer, size_t size)
{
	if (fFd < 0)
		return B_NO_INIT;
	if (!IsWritable())
		return B_NOT_ALLOWED;
	if (buffer == nullptr && size > 0)
		return B_BAD_VALUE;
	const char* bytes = static_cast<const char*>(buffer);
	size_t done = 0;
	while (done < size) {
		ssize_t put = write(fFd, bytes + done, size - done);
		if (put < 0 && errno == EINTR)
			continue;
		if (put < 0)
			return done > 0 ? (ssize_t)done : StatusFromErrno(errno);
		done += put;
	}
	return (ssize_t)done;
}

off_t BFile::Seek(off_t offset, uint32 seekMode)
{
	if (fFd < 0)
		return B_NO_INIT;
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	off_t position = lseek(fFd, offset, (int)seekMode);
	// EINVAL here means a position before the start of the file, since the mode was checked above.
	if (position < 0)
		return errno == EINVAL ? B_BAD_VALUE : StatusFromErrno(errno);
	return position;
}

off_t BFile::Position() const
{
	if (fFd < 0)
		return B_NO_INIT;
	// Moving by zero from the current position only reports it.
	off_t position = lseek(fFd, 0, SEEK_CUR);
	return position < 0 ? StatusFromErrno(errno) : position;
}

status_t BFile::GetSize(off_t* size) const
{
	if (fFd < 0)
		return B_NO_INIT;
	if (size == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	if (fstat(fFd, &info) != 0)
		return StatusFromErrno(errno);
	*size = info.st_size;
	return B_OK;
}

status_t BFile::SetSize(off_t size)
{
	if (fFd < 0)
		return B_NO_INIT;
	if (size < 0)
		return B_BAD_VALUE;
	if (!IsWritable())
		return B_NOT_ALLOWED;
	// Growing the file fills the new part with zeros, and the position stays where it was in
	// either direction.
	if (ftruncate(fFd, size) != 0)
		return StatusFromErrno(errno);
	return B_OK;
}
