// The desktop's shared list of recently used files, the freedesktop
// recently-used.xbel that GTK programs write and file managers read: what
// Wexla opened and saved, kept there beside every other program's entries.
#ifndef RECENT_FILES_H
#define RECENT_FILES_H

#include <SupportDefs.h>

#include <string>
#include <vector>

// The main window's File > Open Recent: an item's message carries the file
// as the string "path"; kMsgRecentChanged asks the main window to list the
// files anew.
enum : uint32 {
	kMsgOpenRecent = 'ORCT',
	kMsgRecentChanged = 'RCCH'
};

// The MIME type of fractal text, as the desktop's file type names it.
const char kFractalMimeType[] = "text/x-wexla-fractal";

// A list larger than this is neither read nor written: it is left whole to
// the programs that made it so.
const off_t kMaxRecentListBytes = 4 << 20;

// $XDG_DATA_HOME/recently-used.xbel, or ~/.local/share/recently-used.xbel.
std::string RecentListPath();

// Puts the file (an absolute path) at the front of Wexla's recent files, as
// a file of that MIME type; the list is written whole to a new file that
// replaces the old one. False, changing nothing, when the list cannot be
// read (too large, or not a list of recent files) or written.
bool NoteRecentFile(const std::string& path, const char* mimeType);

// Wexla's recent files, the newest first, at most `count` of them.
std::vector<std::string> RecentFiles(size_t count);

// Notes the file as NoteRecentFile does and tells the main window, so that
// its Open Recent shows it.
void RememberRecentFile(const std::string& path, const char* mimeType);

#endif
