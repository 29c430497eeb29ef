// Status codes and operating-system error numbers, both ways, and the words
// for every status.

#include "storage/StatusFromErrno.h"

#include <cerrno>
#include <cstring>

namespace {

struct StatusErrno {
	status_t status;
	int error;
};

// The codes that stand for one error number each.
const StatusErrno kNamedErrors[] = {
	{B_NO_MEMORY, ENOMEM},
	{B_IO_ERROR, EIO},
	{B_PERMISSION_DENIED, EACCES},
	{B_BAD_VALUE, EINVAL},
	{B_INTERRUPTED, EINTR},
	{B_WOULD_BLOCK, EAGAIN},
	{B_BUSY, EBUSY},
	{B_FILE_ERROR, EBADF},
	{B_FILE_EXISTS, EEXIST},
	{B_ENTRY_NOT_FOUND, ENOENT},
	{B_NAME_TOO_LONG, ENAMETOOLONG},
	{B_NOT_A_DIRECTORY, ENOTDIR},
	{B_IS_A_DIRECTORY, EISDIR},
	{B_DIRECTORY_NOT_EMPTY, ENOTEMPTY},
	{B_DEVICE_FULL, ENOSPC},
	{B_READ_ONLY_DEVICE, EROFS},
	{B_TIMED_OUT, ETIMEDOUT},
	{B_UNSUPPORTED, ENOTSUP},
};

// Words for the codes that are no operating-system error.
const char* OwnText(status_t status)
{
	switch (status) {
		case B_OK:
			return "No error";
		case B_BAD_INDEX:
			return "Index out of range";
		case B_BAD_TYPE:
			return "Bad type";
		case B_MISMATCHED_VALUES:
			return "Mismatched values";
		case B_NAME_NOT_FOUND:
			return "Name not found";
		case B_NAME_IN_USE:
			return "Name in use";
		case B_CANCELED:
			return "Operation canceled";
		case B_NO_INIT:
			return "Not initialized";
		case B_NOT_ALLOWED:
			return "Operation not allowed";
		case B_BAD_DATA:
			return "Bad data";
		case B_DONT_DO_THAT:
			return "Operation not supported";
		case B_BAD_THREAD_ID:
			return "No such thread";
		case B_BAD_PORT_ID:
			return "No such port";
		case B_FILE_NOT_FOUND:
			return "File not found";
		case B_BAD_HANDLER:
			return "Bad handler";
		case B_BAD_REPLY:
			return "Bad reply";
		case B_MESSAGE_TO_SELF:
			return "Message to self";
		default:
			return "General error";
	}
}

}

status_t BPrivate::StatusFromErrno(int error)
{
	if (error == 0)
		return B_OK;
	// Linux reports a missing permission as either of the two.
	if (error == EPERM)
		return B_PERMISSION_DENIED;
	for (const StatusErrno& named : kNamedErrors) {
		if (named.error == error)
			return named.status;
	}
	return error > 0 ? B_POSIX_ERROR_BASE + error : B_ERROR;
}

const char* status_text(status_t status)
{
	int error = 0;
	for (const StatusErrno& named : kNamedErrors) {
		if (named.status == status)
			error = named.error;
	}
	if (status > B_POSIX_ERROR_BASE && status < B_POSIX_ERROR_BASE + 0x1000)
		error = status - B_POSIX_ERROR_BASE;
	const char* text = error != 0 ? strerrordesc_np(error) : nullptr;
	return text != nullptr ? text : OwnText(status);
}

status_t B_FROM_POSIX_ERROR(int error)
{
	return BPrivate::StatusFromErrno(error);
}
