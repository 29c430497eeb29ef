#ifndef SCRATCH_FILE_H
#define SCRATCH_FILE_H

#include <File.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// A file of its own in the temporary directory, open for reading and
// writing, removed when the test ends.
class ScratchFile {
public:
	explicit ScratchFile(const std::string& contents = std::string(), uint32 mode = B_READ_WRITE)
	{
		char pattern[] = "/tmp/wexla-scratch-XXXXXX";
		int fd = mkstemp(pattern);
		if (fd >= 0) {
			ssize_t written = write(fd, contents.data(), contents.size());
			(void)written;
			close(fd);
		}
		path = pattern;
		file.SetTo(path.c_str(), mode);
	}
	~ScratchFile()
	{
		file.Unset();
		unlink(path.c_str());
	}

	std::string Contents() const
	{
		std::ifstream in(path, std::ios::binary);
		std::ostringstream text;
		text << in.rdbuf();
		return text.str();
	}

	std::string path;
	BFile file;
};

#endif
