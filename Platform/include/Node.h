#ifndef _NODE_H
#define _NODE_H

#include <SupportDefs.h>

struct stat;

// An open file system node, held as an operating-system file descriptor.
class BNode {
public:
	BNode();
	virtual ~BNode();
	BNode(const BNode&) = delete;
	BNode& operator=(const BNode&) = delete;

	// B_OK when a node is open, B_NO_INIT when none is, or the status of the
	// last failed SetTo.
	status_t InitCheck() const;
	// Closes the node.
	virtual void Unset();
	// Flushes what was written to the node to its storage.
	status_t Sync();
	// What the file system knows of the open node: its kind, size, owner
	// and times.
	status_t GetStat(struct stat* info) const;

protected:
	int fFd = -1;
	status_t fStatus = B_NO_INIT;
};

#endif
