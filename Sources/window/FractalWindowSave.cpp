// Saving a fractal window: the shared save panel shown for it, and the text
// written to a new file that replaces the chosen one once it is complete.

#include <FractalWindow.h>

#include <Alert.h>
#include <CharBuffer.h>
#include <DebugOutput.h>
#include <Directory.h>
#include <Entry.h>
#include <FilePanel.h>
#include <Fractal.h>
#include <Messenger.h>
#include <RecentFiles.h>
#include <ReplacingFile.h>
#include <WexlaApplication.h>
#include <cstring>
#include <string>

static bool EndsWith(const std::string& name, const std::string& suffix)
{
	return name.size() >= suffix.size()
		&& name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The name offered for a file of this suffix when the fractal came from the
// file `leaf`: the file's own name for its text, the name of a picture with
// its suffix changed, and a text file's name with ".png" for its picture.
static std::string OfferedName(const std::string& leaf, const std::string& suffix)
{
	bool picture = EndsWith(leaf, ".png");
	if (EndsWith(leaf, suffix) || (suffix == ".fr" && !picture))
		return leaf;
	size_t cut = picture ? 4 : EndsWith(leaf, ".fr") ? 3 : 0;
	return leaf.substr(0, leaf.size() - cut) + suffix;
}

// A fractal from a file offers that file's folder and name; any other, the
// title with the suffix in the folder last used.
void FractalWindow::ShowSavePanel(long theMsg, const char* suffix)
{
	BFilePanel* panel = static_cast<WexlaApplication*>(be_app)->itsSavePanel;
	std::string suggested = std::string(itsFractal->itsTitle) + suffix;
	for (char& c : suggested) {
		if (c == '/')
			c = '_';
	}
	size_t slash = itsFilePath.rfind('/');
	if (slash != std::string::npos) {
		panel->SetPanelDirectory(slash == 0 ? "/" : itsFilePath.substr(0, slash).c_str());
		suggested = OfferedName(itsFilePath.substr(slash + 1), suffix);
	}
	panel->SetTarget(BMessenger(this));
	BMessage message(theMsg);
	panel->SetMessage(&message);
	panel->SetSaveText(suggested.c_str());
	panel->Show();
}

// Writes the fractal's text to a new file that replaces the chosen one only
// once all of it is written: a failed save leaves an existing file whole.
// The buffer's error flag goes to *flag. The debug output is told when the
// file cannot be made under the chosen name; a failed write the buffer
// tells itself.
static status_t WriteReplacing(Fractal* f, const char* folder, const char* name, long* flag)
{
	*flag = CharBuffer::kNoError;
	ReplacingFile file;
	status_t status = file.SetTo(folder, name);
	if (status != B_OK) {
		Write("Unable to create file.\n");
		return status;
	}
	CharBuffer* buffer = f->FractalToText(file.File());
	buffer->itsFile = nullptr;
	*flag = buffer->errorFlag;
	status = *flag == CharBuffer::kFileFailed ? buffer->fileStatus : B_OK;
	delete buffer;
	// Flushed first, so that a failed Commit is the failure to make the
	// file under the chosen name.
	if (*flag == CharBuffer::kNoError)
		status = file.File()->Sync();
	if (*flag == CharBuffer::kNoError && status == B_OK) {
		status = file.Commit();
		if (status != B_OK)
			Write("Unable to create file.\n");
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
	long flag;
	std::string folder = directory.Path();
	status = WriteReplacing(itsFractal, folder.c_str(), name, &flag);
	directory.Unset();
	if (flag == CharBuffer::kNoError && status == B_OK) {
		Retitle(this, TitleForName(name));
		itsFilePath = (folder == "/" ? "" : folder) + "/" + name;
		RememberRecentFile(itsFilePath, kFractalMimeType);
		return;
	}
	if (flag == CharBuffer::kOutOfMemory) {
		BAlert* alert = new BAlert("out of memory", "Ran out of memory generating file", "OK",
			nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
		alert->Go();
	} else {
		ShowFileError("save", name, status_text(status));
	}
}
