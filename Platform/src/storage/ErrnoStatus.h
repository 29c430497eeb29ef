#ifndef STORAGE_ERRNO_STATUS_H
#define STORAGE_ERRNO_STATUS_H

#include <SupportDefs.h>

#include <cerrno>

// The status code for an errno value of a failed file system call.
inline status_t StatusForErrno(int error)
{
	switch (error) {
		case ENOENT:
			return B_ENTRY_NOT_FOUND;
		case EEXIST:
			return B_FILE_EXISTS;
		case EACCES:
		case EPERM:
			return B_PERMISSION_DENIED;
		case ENOSPC:
			return B_DEVICE_FULL;
		case EROFS:
			return B_READ_ONLY_DEVICE;
		case ENAMETOOLONG:
			return B_NAME_TOO_LONG;
		case EISDIR:
			return B_IS_A_DIRECTORY;
		case ENOTDIR:
			return B_NOT_A_DIRECTORY;
		case ENOTEMPTY:
			return B_DIRECTORY_NOT_EMPTY;
		case EIO:
			return B_IO_ERROR;
		default:
			return B_ERROR;
	}
}

#endif
