#ifndef _FILE_H
#define _FILE_H

#include <Node.h>
#include <StorageDefs.h>
#include <cstdio>

struct entry_ref;

// A file opened for reading and/or writing. Opening never waits, whatever
// the node (GetStat tells a regular file from a pipe or a device).
// Assignment gives a second handle on the same open file: the two share
// their file position.
class BFile : public BNode {
public:
	BFile();
	BFile(const entry_ref* ref, uint32 openMode);
	BFile(const char* path, uint32 openMode);
	BFile(const BFile& other);
	BFile& operator=(const BFile& other);
	virtual ~BFile();

	status_t SetTo(const entry_ref* ref, uint32 openMode);
	status_t SetTo(const char* path, uint32 openMode);

	bool IsReadable() const;
	bool IsWritable() const;

	// Bytes transferred, or a negative status.
	ssize_t Read(void* buffer, size_t size);
	ssize_t Write(const void* buffer, size_t size);
	// The new position (seekMode SEEK_SET, SEEK_CUR or SEEK_END), or a negative status.
	off_t Seek(off_t offset, uint32 seekMode);
	off_t Position() const;
	status_t GetSize(off_t* size) const;
	status_t SetSize(off_t size);

private:
	uint32 fMode = 0;
	friend class BDirectory;
};

#endif
