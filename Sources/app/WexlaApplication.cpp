// The application object: start-up and shutdown, the files handed to it and
// the colour table every render reads.

#include <WexlaApplication.h>

#include <Alert.h>
#include <CharBuffer.h>
#include <CommonUtils.h>
#include <Cursor.h>
#include <Cursors.h>
#include <Entry.h>
#include <File.h>
#include <FilePanel.h>
#include <FractalPNG.h>
#include <RecentFiles.h>
#include <Screen.h>
#include <WexlaWindows.h>

#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <new>
#include <string>

namespace {

// Set by RequestApplicationQuit, cleared by each new application.
std::atomic<bool> sQuitRequested{false};

// Files shorter than this are read whole; longer ones are streamed through
// an array of this size, refilled from the file as the reader goes.
const off_t kReadArraySize = 32768;

// What the user is told of a file that could not be read: the reader's own
// words for one that holds no fractal it can read (B_BAD_DATA), the
// system's for a failure of the file or of the memory.
const char* ReadFailureText(status_t status)
{
	return status == B_BAD_DATA ? "Unable to read fractal" : status_text(status);
}

// The system's alert, and beneath its text the file's name and size.
void ShowEmptyFileAlert(const char* theName)
{
	std::string text = std::string("Attempt to read empty file.\n\"") + theName + "\": 0 bytes.";
	BAlert* alert = new BAlert("file error", text.c_str(), "OK", nullptr, nullptr,
		B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
}

// Reads the fractals of one open, non-empty file: B_OK; B_BAD_DATA when it
// reads short or holds no record; or the status of the failed read or
// allocation. The reader continues a streamed file through the main window's
// graphFile, a second handle that shares the file position, so it resumes
// where the array ends.
status_t ReadFractalFile(BFile* theFile, off_t size, BFile* graphFile, const entry_ref* ref)
{
	const char* theName = ref->name.c_str();
	bool streamed = size >= kReadArraySize;
	off_t toRead = streamed ? kReadArraySize : size;
	long length = streamed ? kReadArraySize : size + 1;
	char* text = new (std::nothrow) char[length];
	if (text == nullptr)
		return B_NO_MEMORY;
	ssize_t bytesRead = theFile->Read(text, toRead);
	if (bytesRead != toRead) {
		delete[] text;
		return bytesRead < 0 ? (status_t)bytesRead : B_BAD_DATA;
	}
	if (!streamed)
		text[size] = '\0';

	CharBuffer* buffer = new CharBuffer(text, length);
	buffer->itsSourcePath = ref->Path();
	*graphFile = *theFile;
	buffer->itsFile = graphFile;
	bool anyRecord = ReadFractalText(buffer, theName);
	buffer->itsFile = nullptr;
	delete buffer;
	if (!streamed)
		theFile->Unset();
	return anyRecord ? B_OK : B_BAD_DATA;
}

// Reads the fractal whose text a picture that Wexla wrote carries: B_OK,
// B_NO_MEMORY, or B_BAD_DATA when it holds no record. Any other picture
// carries no text, which holds no record, and so is unreadable as a text
// without a record is.
status_t ReadFractalPicture(BFile* theFile, const entry_ref* ref)
{
	std::string text;
	FractalPNGTextRead(theFile, &text);
	theFile->Unset();
	char* copy = new (std::nothrow) char[text.size() + 1];
	if (copy == nullptr)
		return B_NO_MEMORY;
	memcpy(copy, text.c_str(), text.size() + 1);
	CharBuffer* buffer = new CharBuffer(copy, (long)text.size() + 1);
	buffer->itsSourcePath = ref->Path();
	bool anyRecord = ReadFractalText(buffer, ref->name.c_str());
	delete buffer;
	return anyRecord ? B_OK : B_BAD_DATA;
}

// Opens the file of the ref and reads its fractals. Only regular files are
// read: opening never waits, so a named pipe or a device is turned away
// before anything is read from it.
void OpenFractalFile(const entry_ref* ref, BFile* file, BFile* graphFile)
{
	const char* name = ref->name.c_str();
	status_t status = file->SetTo(ref, B_READ_ONLY);
	struct stat info;
	if (status == B_OK)
		status = file->GetStat(&info);
	if (status != B_OK) {
		ShowFileError("open", name, status_text(status));
		return;
	}
	if (!S_ISREG(info.st_mode)) {
		file->Unset();
		ShowFileError("open", name, "Not a regular file");
		return;
	}
	if (info.st_size == 0) {
		ShowEmptyFileAlert(name);
		return;
	}
	bool picture = FractalPNGHasSignature(file);
	if (picture) {
		status = ReadFractalPicture(file, ref);
	} else {
		off_t start = file->Seek(0, SEEK_SET);
		status = start < 0 ? (status_t)start
			: ReadFractalFile(file, info.st_size, graphFile, ref);
	}
	if (status == B_OK)
		RememberRecentFile(ref->Path(), picture ? "image/png" : kFractalMimeType);
	else
		ShowFileError("open", name, ReadFailureText(status));
}

} // namespace

WexlaApplication::WexlaApplication()
	: BApplication("application/Wexl")
{
	sQuitRequested = false;
	randomSeed = 23845289;
	InitColours();
	arrow = new BCursor(kArrowCursor.data());
	pencil = new BCursor(kPencilCursor.data());
	fatPencil = new BCursor(kFatPencilCursor.data());
	sputnik = new BCursor(kSputnikCursor.data());
	addPt = new BCursor(kAddPointCursor.data());
	slideZone = new BCursor(kSlideZoneCursor.data());
	flag = new BCursor(kFlagCursor.data());
	eyeDropper = new BCursor(kEyeDropperCursor.data());
	paintBrush = new BCursor(kPaintBrushCursor.data());
	theDebugWindow = nullptr;
	RecentWindow = nullptr;
	RecentType = 0;
	itsSavePanel = new BFilePanel(B_SAVE_PANEL, nullptr, nullptr, 0, true, nullptr, nullptr,
		false, true);
	theMainWindow = OpenMainWindow();
	Write("Wexla started");
}

// The save panel and the cursors live as long as the application object and
// go with it.
WexlaApplication::~WexlaApplication()
{
	delete itsSavePanel;
	delete arrow;
	delete pencil;
	delete fatPencil;
	delete sputnik;
	delete addPt;
	delete slideZone;
	delete flag;
	delete eyeDropper;
	delete paintBrush;
}

// The main menu's keys from a dialog go on to the main window; every other
// message but the debug values is dropped.
void WexlaApplication::MessageReceived(BMessage* theMessage)
{
	switch (theMessage->what) {
		case kMsgNew:
		case kMsgOpen:
			theMainWindow->PostMessage(theMessage);
			return;
		case kMsgQuit:
			RequestApplicationQuit();
			return;
	}
	if (theMessage->what >= kMsgDebugText && theMessage->what <= kMsgDebugBool) {
		if (theDebugWindow != nullptr)
			theDebugWindow->PostMessage(theMessage);
	}
}

bool WexlaApplication::QuitRequested()
{
	return true;
}

// Opens the files of the message from the last to the first. Files are opened
// for reading only; a file that cannot be read is reported, naming it, and
// the walk goes on with the others, after an empty file too.
void WexlaApplication::RefsReceived(BMessage* theMessage)
{
	type_code type;
	int32 count = 0;
	if (theMessage->GetInfo("refs", &type, &count) != B_OK || type != B_REF_TYPE)
		return;

	BFile file;
	for (int32 index = count - 1; index >= 0; index--) {
		entry_ref ref;
		if (theMessage->FindRef("refs", index, &ref) == B_OK)
			OpenFractalFile(&ref, &file, &theMainWindow->graphFile);
	}
}

void ShowFileError(const char* theAction, const char* theName, const char* theReason)
{
	std::string text = std::string("Unable to ") + theAction + " \"" + theName + "\": "
		+ theReason + ".";
	BAlert* alert = new BAlert("file error", text.c_str(), "OK", nullptr, nullptr,
		B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
}

namespace {

// The colours the table asks the palette for, in table order. Entry 0 is
// white and 255 black; 1, 2 and 3 are pure red, green and blue; the rest are
// saturated colours, most of them on one sphere about black.
const uint8 kColourRequests[256][3] = {
	{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
	{241, 241, 60}, {181, 0, 181}, {237, 98, 0}, {0, 181, 181},
	{209, 105, 105}, {237, 0, 98}, {0, 237, 98}, {105, 209, 105},
	{98, 237, 0}, {98, 0, 237}, {105, 105, 209}, {0, 98, 237},
	{251, 50, 0}, {246, 51, 51}, {251, 0, 50}, {202, 148, 54},
	{228, 104, 53}, {213, 142, 0}, {213, 0, 142}, {228, 53, 104},
	{202, 54, 148}, {0, 251, 50}, {51, 246, 51}, {50, 251, 0},
	{54, 202, 148}, {53, 228, 104}, {0, 213, 142}, {142, 213, 0},
	{104, 228, 53}, {148, 202, 54}, {50, 0, 251}, {51, 51, 246},
	{0, 50, 251}, {148, 54, 202}, {104, 53, 228}, {142, 0, 213},
	{0, 142, 213}, {53, 104, 228}, {54, 148, 202}, {109, 164, 164},
	{164, 109, 164}, {164, 164, 109}, {255, 25, 0}, {254, 25, 25},
	{255, 0, 25}, {243, 75, 26}, {250, 51, 26}, {245, 74, 0},
	{245, 0, 74}, {250, 26, 51}, {243, 26, 75}, {193, 166, 27},
	{209, 146, 27}, {198, 162, 0}, {220, 105, 79}, {216, 126, 54},
	{207, 127, 80}, {226, 121, 0}, {222, 124, 27}, {234, 101, 27},
	{198, 0, 162}, {209, 27, 146}, {193, 27, 166}, {234, 27, 101},
	{222, 27, 124}, {226, 0, 121}, {207, 80, 127}, {216, 54, 126},
	{220, 79, 105}, {230, 79, 79}, {238, 52, 78}, {238, 78, 52},
	{0, 255, 25}, {25, 254, 25}, {25, 255, 0}, {26, 243, 75},
	{26, 250, 51}, {0, 245, 74}, {74, 245, 0}, {51, 250, 26},
	{75, 243, 26}, {27, 193, 166}, {27, 209, 146}, {0, 198, 162},
	{79, 220, 105}, {54, 216, 126}, {80, 207, 127}, {0, 226, 121},
	{27, 222, 124}, {27, 234, 101}, {162, 198, 0}, {146, 209, 27},
	{166, 193, 27}, {101, 234, 27}, {124, 222, 27}, {121, 226, 0},
	{127, 207, 80}, {126, 216, 54}, {105, 220, 79}, {79, 230, 79},
	{78, 238, 52}, {52, 238, 78}, {25, 0, 255}, {25, 25, 254},
	{0, 25, 255}, {75, 26, 243}, {51, 26, 250}, {74, 0, 245},
	{0, 74, 245}, {26, 51, 250}, {26, 75, 243}, {166, 27, 193},
	{146, 27, 209}, {162, 0, 198}, {105, 79, 220}, {126, 54, 216},
	{127, 80, 207}, {121, 0, 226}, {124, 27, 222}, {101, 27, 234},
	{0, 162, 198}, {27, 146, 209}, {27, 166, 193}, {27, 101, 234},
	{27, 124, 222}, {0, 121, 226}, {80, 127, 207}, {54, 126, 216},
	{79, 105, 220}, {79, 79, 230}, {52, 78, 238}, {78, 52, 238},
	{108, 188, 136}, {138, 166, 138}, {136, 188, 108}, {136, 108, 188},
	{138, 138, 166}, {108, 136, 188}, {188, 136, 108}, {166, 138, 138},
	{188, 108, 136}, {157, 184, 82}, {184, 157, 82}, {177, 177, 55},
	{82, 157, 184}, {82, 184, 157}, {55, 177, 177}, {184, 82, 157},
	{157, 82, 184}, {177, 55, 177}, {255, 13, 0}, {255, 13, 13},
	{255, 0, 13}, {253, 38, 13}, {254, 25, 13}, {253, 38, 0},
	{253, 0, 38}, {254, 13, 25}, {253, 13, 38}, {241, 87, 13},
	{244, 75, 13}, {241, 86, 0}, {248, 51, 38}, {247, 63, 26},
	{245, 63, 38}, {248, 62, 0}, {248, 63, 13}, {251, 50, 13},
	{241, 0, 86}, {244, 13, 75}, {241, 13, 87}, {251, 13, 50},
	{248, 13, 63}, {248, 0, 62}, {245, 38, 63}, {247, 26, 63},
	{248, 38, 51}, {248, 38, 51}, {251, 13, 50}, {253, 25, 25},
	{187, 174, 14}, {196, 164, 14}, {190, 172, 0}, {206, 147, 41},
	{201, 156, 27}, {198, 157, 41}, {206, 152, 0}, {204, 154, 14},
	{211, 144, 14}, {215, 105, 92}, {214, 116, 80}, {209, 116, 92},
	{222, 115, 54}, {218, 116, 67}, {224, 104, 67}, {205, 138, 67},
	{212, 127, 67}, {209, 137, 54}, {231, 109, 0}, {230, 111, 13},
	{235, 100, 13}, {218, 133, 14}, {224, 123, 14}, {220, 132, 0},
	{231, 103, 40}, {228, 113, 27}, {226, 114, 40}, {225, 114, 41},
	{222, 124, 27}, {213, 136, 41}, {190, 0, 172}, {196, 14, 164},
	{187, 14, 174}, {211, 14, 144}, {204, 14, 154}, {206, 0, 152},
	{198, 41, 157}, {201, 27, 156}, {206, 41, 147}, {235, 13, 100},
	{230, 13, 111}, {231, 0, 109}, {226, 40, 114}, {228, 27, 113},
	{231, 40, 103}, {220, 0, 132}, {224, 14, 123}, {218, 14, 133},
	{209, 92, 116}, {214, 80, 116}, {215, 92, 105}, {209, 54, 137},
	{212, 67, 127}, {205, 67, 138}, {224, 67, 104}, {218, 67, 116},
	{222, 54, 115}, {219, 41, 125}, {206, 41, 147}, {209, 27, 146},
	{230, 92, 67}, {235, 79, 66}, {233, 91, 53}, {233, 53, 91},
	{235, 66, 79}, {230, 67, 92}, {242, 64, 52}, {239, 65, 65},
	{242, 52, 64}, {236, 90, 40}, {245, 64, 39}, {0, 0, 0},
};

} // namespace

void WexlaApplication::InitColours()
{
	FillColourTable(GGColours);
}

void FillColourTable(rgb_color* colours)
{
	const color_map* m = system_colors();
	BScreen* screen = new BScreen(B_MAIN_SCREEN_ID);
	for (int i = 0; i < 256; i++) {
		uint8 k = screen->IndexForColor(kColourRequests[i][0], kColourRequests[i][1],
			kColourRequests[i][2], 255);
		colours[i] = m->color_list[k];
	}
	delete screen;
}

void RequestApplicationQuit()
{
	sQuitRequested = true;
	be_app->PostMessage(B_QUIT_REQUESTED);
}

bool ApplicationQuitRequested()
{
	return sQuitRequested;
}
