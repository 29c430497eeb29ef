#ifndef FUZZ_TEXT_SOURCE_H
#define FUZZ_TEXT_SOURCE_H

// A text held by a file in memory, handed to the buffer as the application
// hands it a file: whole in a terminated array, or its first bytes in an
// array of a given capacity and the rest streamed from the file.

#include <CharBuffer.h>
#include <File.h>

#include <memory>
#include <string>

namespace text_checks {

// A buffer over the text that forgets the source's file before it goes.
class SourceBuffer {
public:
	explicit SourceBuffer(std::unique_ptr<CharBuffer> buffer) : fBuffer(std::move(buffer)) {}
	SourceBuffer(SourceBuffer&&) = default;
	~SourceBuffer()
	{
		if (fBuffer)
			fBuffer->itsFile = nullptr;
	}
	CharBuffer* operator->() const { return fBuffer.get(); }
	CharBuffer* get() const { return fBuffer.get(); }

private:
	std::unique_ptr<CharBuffer> fBuffer;
};

class TextSource {
public:
	explicit TextSource(const std::string& text);
	~TextSource();
	TextSource(const TextSource&) = delete;
	TextSource& operator=(const TextSource&) = delete;

	SourceBuffer Whole() const;
	// The text streamed through an array of that capacity, as a file at
	// least that long is read; capacity must not exceed the text's size.
	SourceBuffer Streamed(long capacity);
	// Whether streaming through that capacity reads as the whole text does:
	// the text fills the array and each of its lines fits in it, line end
	// included.
	bool StreamsLikeWhole(long capacity) const;

private:
	std::string fText;
	long fLongestLine = 0;
	int fFd = -1;
	BFile fFile;
};

} // namespace text_checks

#endif
