#ifndef _DIRECTORY_H
#define _DIRECTORY_H

#include <Node.h>
#include <string>

class BFile;
struct entry_ref;

class BDirectory : public BNode {
public:
	BDirectory();
	explicit BDirectory(const entry_ref* ref);
	explicit BDirectory(const char* path);
	virtual ~BDirectory();

	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const char* path);
	virtual void Unset() override;

	// Creates (or, unless failIfExists, opens and empties) the file of that
	// name in this directory and opens it read-write in *file.
	// B_FILE_EXISTS when failIfExists and the entry exists.
	status_t CreateFile(const char* name, BFile* file, bool failIfExists = false);
	// The directory's absolute path; empty when unset.
	const char* Path() const;

private:
	std::string fPath;
};

#endif
