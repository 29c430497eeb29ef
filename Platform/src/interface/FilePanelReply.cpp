// The messages a file panel sends for a confirmed choice.

#include "FilePanelReply.h"

#include <FilePanel.h>

// Builds the messages that report a confirmed choice, each from a copy of the owner's message, so
// the original can serve again unchanged. The choice is added to the fields the copy already has;
// refs present there stay ahead of the new ones.
BMessage PanelOpenReply(const BMessage* message, const std::string& folder,
	const std::vector<std::string>& names)
{
	BMessage reply = message != nullptr ? *message : BMessage(B_REFS_RECEIVED);
	for (const std::string& name : names) {
		entry_ref ref(folder.c_str(), name.c_str());
		reply.AddRef("refs", &ref);
	}
	return reply;
}

BMessage PanelSaveReply(const BMessage* message, const std::string& folder,
	const std::string& name)
{
	BMessage reply = message != nullptr ? *message : BMessage(B_SAVE_REQUESTED);
	entry_ref directory = PanelFolderRef(folder);
	reply.AddRef("directory", &directory);
	reply.AddString("name", name.c_str());
	return reply;
}

entry_ref PanelFolderRef(const std::string& folder)
{
	size_t slash = folder.rfind('/');
	// The root has no name above it, hence its own branch. Otherwise "/usr/lib" gives "/usr" and
	// "lib", and "/usr" gives "/" and "usr".
	if (slash == std::string::npos || folder == "/")
		return entry_ref("/", ".");
	std::string parent = slash == 0 ? "/" : folder.substr(0, slash);
	return entry_ref(parent.c_str(), folder.substr(slash + 1).c_str());
}

panel_name_check PanelCheckSaveName(const std::string& name)
{
	if (name.empty())
		return PANEL_NAME_EMPTY;
	if (name.find('/') != std::string::npos)
		return PANEL_NAME_HAS_SLASH;
	return PANEL_NAME_OK;
}
