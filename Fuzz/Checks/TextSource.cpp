// The file in memory behind a text, and the buffers the application would
// make over it.

#include "TextSource.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace text_checks {

TextSource::TextSource(const std::string& text) : fText(text)
{
	long line = 0;
	for (char c : fText) {
		line++;
		if (c == '\n') {
			fLongestLine = std::max(fLongestLine, line);
			line = 0;
		}
	}
	fLongestLine = std::max(fLongestLine, line);
	fFd = memfd_create("fractal-text", 0);
	if (fFd < 0)
		return;
	if (write(fFd, fText.data(), fText.size()) != (ssize_t)fText.size())
		return;
	fFile.SetTo(("/proc/self/fd/" + std::to_string(fFd)).c_str(), B_READ_ONLY);
}

TextSource::~TextSource()
{
	fFile.Unset();
	if (fFd >= 0)
		close(fFd);
}

SourceBuffer TextSource::Whole() const
{
	char* array = new char[fText.size() + 1];
	memcpy(array, fText.data(), fText.size());
	array[fText.size()] = 0;
	return SourceBuffer(std::make_unique<CharBuffer>(array, (long)fText.size() + 1));
}

SourceBuffer TextSource::Streamed(long capacity)
{
	char* array = new char[capacity];
	fFile.Seek(0, SEEK_SET);
	if (fFile.Read(array, capacity) != capacity)
		memset(array, 0, capacity);
	auto buffer = std::make_unique<CharBuffer>(array, capacity);
	buffer->itsFile = &fFile;
	return SourceBuffer(std::move(buffer));
}

bool TextSource::StreamsLikeWhole(long capacity) const
{
	return fFile.InitCheck() == B_OK && (long)fText.size() >= capacity
		&& fLongestLine < capacity;
}

} // namespace text_checks
