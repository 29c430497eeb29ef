#include "storage/StatusFromErrno.h"

#include <cerrno>

status_t BPrivate::StatusFromErrno(int error)
{
	switch (error) {
		case 0:
			return B_OK;
		case ENOENT:
			return B_ENTRY_NOT_FOUND;
		case EACCES:
		case EPERM:
			return B_PERMISSION_DENIED;
		case EEXIST:
			return B_FILE_EXISTS;
		case ENOTDIR:
			return B_NOT_A_DIRECTORY;
		case EISDIR:
			return B_IS_A_DIRECTORY;
		case ENOSPC:
			return B_DEVICE_FULL;
		case EROFS:
			return B_READ_ONLY_DEVICE;
		case ENAMETOOLONG:
			return B_NAME_TOO_LONG;
		case EBADF:
			return B_FILE_ERROR;
		default:
			return B_ERROR;
	}
}
