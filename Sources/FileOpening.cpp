#include <WexlaApplication.h>

#include <Alert.h>
#include <CharBuffer.h>
#include <Entry.h>
#include <File.h>
#include <OutOfMemory.h>
#include <WexlaWindows.h>

#include <new>

namespace {

// Files shorter than this are read whole; longer ones are streamed through
// an array of this size, refilled from the file as the reader goes.
const off_t kReadArraySize = 32768;

void ShowEmptyFileAlert()
{
	BAlert* alert = new BAlert("file error", "Attempt to read empty file.", "OK", nullptr,
		nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
}

// Reads the fractals of one open, non-empty file. The reader continues a
// streamed file through the main window's graphFile, a second handle that
// shares the file position, so it resumes where the array ends.
void ReadFractalFile(BFile* theFile, off_t size, BFile* graphFile)
{
	bool streamed = size >= kReadArraySize;
	off_t toRead = streamed ? kReadArraySize : size;
	long length = streamed ? kReadArraySize : size + 1;
	char* text = new (std::nothrow) char[length];
	if (text == nullptr)
		return;
	if (theFile->Read(text, toRead) != toRead) {
		delete[] text;
		return;
	}
	if (!streamed)
		text[size] = '\0';

	CharBuffer* buffer = new CharBuffer(text, length);
	*graphFile = *theFile;
	buffer->itsFile = graphFile;
	ReadFractalText(buffer);
	buffer->itsFile = nullptr;
	delete buffer;
	if (!streamed)
		theFile->Unset();
}

} // namespace

// Opens the files of the message from the last to the first. Files are opened
// for reading only; an empty file is reported and the walk goes on with the
// others, as it does past every file that cannot be read.
void WexlaApplication::RefsReceived(BMessage* theMessage)
{
	type_code type;
	int32 count = 0;
	if (theMessage->GetInfo("refs", &type, &count) != B_OK || type != B_REF_TYPE)
		return;

	BFile file;
	for (int32 index = count - 1; index >= 0; index--) {
		entry_ref ref;
		if (theMessage->FindRef("refs", index, &ref) != B_OK)
			continue;
		if (file.SetTo(&ref, B_READ_ONLY) != B_OK)
			continue;
		off_t size;
		if (file.GetSize(&size) != B_OK)
			continue;
		if (size == 0) {
			ShowEmptyFileAlert();
			continue;
		}
		ReadFractalFile(&file, size, &theMainWindow->graphFile);
	}
}
