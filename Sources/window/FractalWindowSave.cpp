// Saving a fractal window: the shared save panel shown for it, and the text
// written to a new file that replaces the chosen one once it is complete.

#include <FractalWindow.h>

#include <Alert.h>
#include <CharBuffer.h>
#include <DebugOutput.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <FilePanel.h>
#include <Fractal.h>
#include <Messenger.h>
#include <WexlaApplication.h>
#include <cstring>
#include <random>
#include <string>

void FractalWindow::ShowSavePanel(long theMsg, const char* suffix)
{
	std::string suggested = std::string(itsFractal->itsTitle) + suffix;
	for (char& c : suggested) {
		if (c == '/')
			c = '_';
	}
	BFilePanel* panel = static_cast<WexlaApplication*>(be_app)->itsSavePanel;
	panel->SetTarget(BMessenger(this));
	BMessage message(theMsg);
	panel->SetMessage(&message);
	panel->SetSaveText(suggested.c_str());
	panel->Show();
}

// A hidden name beside the chosen one, with a random suffix; short enough
// for the file system whatever the length of the chosen name.
static std::string TemporaryName(const char* name)
{
	static const char kLetters[]
		= "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
	std::random_device random;
	std::uniform_int_distribution<int> pick(0, sizeof(kLetters) - 2);
	std::string temporary = "." + std::string(name).substr(0, 200) + ".";
	for (int k = 0; k < 6; k++)
		temporary += kLetters[pick(random)];
	return temporary;
}

// Creates a new file that did not exist before in the directory; its leaf
// name goes to *temporary.
static status_t CreateTemporaryFile(BDirectory* directory, const char* name, BFile* file,
	std::string* temporary)
{
	status_t status = B_FILE_EXISTS;
	for (int attempt = 0; attempt < 100 && status == B_FILE_EXISTS; attempt++) {
		*temporary = TemporaryName(name);
		status = directory->CreateFile(temporary->c_str(), file, true);
	}
	return status;
}

// The title a file name gives: the name without a final ".fr".
static std::string TitleForName(const char* name)
{
	size_t length = strlen(name);
	if (length >= 3 && strcmp(name + length - 3, ".fr") == 0)
		length -= 3;
	return std::string(name, length);
}

// Gives the window and its fractal the title, when it is a new one.
static void Retitle(FractalWindow* window, const std::string& title)
{
	Fractal* f = window->itsFractal;
	if (title == f->itsTitle)
		return;
	char* copy = new char[title.size() + 1];
	memcpy(copy, title.c_str(), title.size() + 1);
	delete[] f->itsTitle;
	f->itsTitle = copy;
	window->SetTitle(copy);
}

// A failed save tells the user which file and why. The title changes only
// once the new text has replaced the chosen file.
void FractalWindow::SaveAsText(BMessage* theEvent)
{
	const char* name = nullptr;
	theEvent->FindString("name", &name);
	entry_ref directoryRef;
	if (theEvent->FindRef("directory", &directoryRef) != B_OK) {
		Write("Directory reference not found in message.\n");
		return;
	}
	BDirectory directory;
	status_t status = directory.SetTo(&directoryRef);
	if (status != B_OK) {
		Write("Unable to open directory.\n");
		ShowFileError("save", name != nullptr ? name : directoryRef.Path().c_str(),
			status_text(status));
		return;
	}
	if (name == nullptr) {
		Write("Name not found in message.\n");
		return;
	}
	// The text goes to a new file first, which replaces the chosen one only
	// once all of it is written: a failed save leaves an existing file whole.
	BFile file;
	std::string temporary;
	status = CreateTemporaryFile(&directory, name, &file, &temporary);
	if (status != B_OK) {
		Write("Unable to create file.\n");
		ShowFileError("save", name, status_text(status));
		return;
	}
	std::string directoryPath = directory.Path();
	BEntry entry((directoryPath + "/" + temporary).c_str());

	CharBuffer* buffer = itsFractal->FractalToText(&file);
	buffer->itsFile = nullptr;
	long flag = buffer->errorFlag;
	status = flag == CharBuffer::kFileFailed ? buffer->fileStatus : B_OK;
	delete buffer;
	if (flag == CharBuffer::kNoError)
		status = file.Sync();
	file.Unset();
	if (flag == CharBuffer::kNoError && status == B_OK) {
		status = entry.Rename((directoryPath + "/" + name).c_str(), true);
		// The rename makes the file under the chosen name: its failure is
		// the failure to create that file.
		if (status != B_OK)
			Write("Unable to create file.\n");
	}
	directory.Unset();
	if (flag == CharBuffer::kNoError && status == B_OK) {
		Retitle(this, TitleForName(name));
		return;
	}
	entry.Remove();
	if (flag == CharBuffer::kOutOfMemory) {
		BAlert* alert = new BAlert("out of memory", "Ran out of memory generating file", "OK",
			nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
		alert->Go();
	} else {
		ShowFileError("save", name, status_text(status));
	}
}
