// Nodes: an open file descriptor and the status of the last attempt to open
// one, and what the file system knows of it.

#include <Node.h>

#include "storage/StatusFromErrno.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

BNode::BNode() = default;

BNode::~BNode()
{
	if (fFd >= 0)
		close(fFd);
}

status_t BNode::InitCheck() const
{
	return fStatus;
}

void BNode::Unset()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	fStatus = B_NO_INIT;
}

status_t BNode::GetStat(struct stat* info) const
{
	if (fFd < 0)
		return B_NO_INIT;
	if (info == nullptr)
		return B_BAD_VALUE;
	return fstat(fFd, info) == 0 ? B_OK : BPrivate::StatusFromErrno(errno);
}
