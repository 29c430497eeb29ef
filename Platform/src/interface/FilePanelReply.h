#ifndef _FILE_PANEL_REPLY_H
#define _FILE_PANEL_REPLY_H

#include <Entry.h>
#include <Message.h>

#include <string>
#include <vector>

// The messages a file panel sends, built from the message its owner set
// (null when none was set) and the user's choice.

// A copy of the message (B_REFS_RECEIVED when there is none) with one "refs"
// entry_ref per chosen name in the folder, in the order given.
BMessage PanelOpenReply(const BMessage* message, const std::string& folder,
	const std::vector<std::string>& names);

// A copy of the message (B_SAVE_REQUESTED when there is none) with
// "directory", the folder's own entry_ref, and the string "name".
BMessage PanelSaveReply(const BMessage* message, const std::string& folder,
	const std::string& name);

// The entry_ref of a folder given by its absolute path: the path above it
// and its leaf name. The root is named "." in itself.
entry_ref PanelFolderRef(const std::string& folder);

enum panel_name_check {
	PANEL_NAME_OK,
	PANEL_NAME_EMPTY,
	PANEL_NAME_HAS_SLASH
};

// Whether a typed name can be saved under: it must not be empty and must
// not contain '/', which would lead out of the folder shown.
panel_name_check PanelCheckSaveName(const std::string& name);

#endif
