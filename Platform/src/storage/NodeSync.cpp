#include <Node.h>

#include "storage/StatusFromErrno.h"

#include <cerrno>
#include <unistd.h>

status_t BNode::Sync()
{
	if (fFd < 0)
		return B_NO_INIT;
	return fsync(fFd) == 0 ? B_OK : BPrivate::StatusFromErrno(errno);
}
