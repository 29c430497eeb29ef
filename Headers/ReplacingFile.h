#ifndef REPLACING_FILE_H
#define REPLACING_FILE_H

// A new file written in a folder that takes the place of a name there only
// once all of it is written: an older file of that name stays whole unless
// the writing succeeds, and whatever ends the writing, a crash included,
// leaves no part of it behind for long.

#include <File.h>

#include <functional>
#include <string>

class ReplacingFile {
public:
	ReplacingFile();
	// Removes what was written, unless a Commit succeeded.
	~ReplacingFile();
	ReplacingFile(const ReplacingFile&) = delete;
	ReplacingFile& operator=(const ReplacingFile&) = delete;

	// Makes the new file in the folder, to take the place of `name` there
	// (a name with slashes goes to the folder they lead to, which must then
	// exist). Where the file system has unnamed files, the new file has no
	// name until the Commit, so that a crash leaves nothing. Elsewhere, or
	// when `unnamed` is false, it is a hidden file whose name holds this
	// process's ID and the host's name; each SetTo first removes from the
	// folder those of ours whose process has ended. B_OK, or the status of
	// the failure.
	status_t SetTo(const char* folder, const char* name, bool unnamed = true);

	// The new file, open for reading and writing.
	BFile* File();

	// Flushes the new file to its storage and puts it in the place of the
	// name. B_OK, or the status of the failure, which leaves the older file
	// as it was.
	status_t Commit();

private:
	status_t CreateNamed();
	status_t LinkUnnamed();
	// Makes the temporary under the first of our hidden names that `make`
	// does not answer B_FILE_EXISTS for; the name goes to fTemporary.
	status_t MakeUnderFreeName(const std::function<status_t(const std::string& name)>& make);
	void Discard();

	int fFolder;
	std::string fFolderPath;
	// The unnamed file as it was made, kept open to be linked in.
	int fUnnamed;
	// The named temporary, when there is one.
	std::string fTemporary;
	std::string fName;
	BFile fFile;
};

#endif
