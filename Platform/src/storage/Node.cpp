// Nodes: an open file descriptor and the status of the last attempt to open one.

#include <Node.h>

#include <unistd.h>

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
