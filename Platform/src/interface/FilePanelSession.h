#ifndef _FILE_PANEL_SESSION_H
#define _FILE_PANEL_SESSION_H

#include <SupportDefs.h>

#include <string>

// The folder in which a panel of this process last confirmed a choice, so
// that an open panel can start there. Every choice of folder, remembered
// here or made by one panel for itself, takes a stamp from one counter, so
// that a panel can tell whether the remembered folder is newer than its own.
// Any thread may call these.
int64 PanelNextStamp();
// Remembers the folder with a new stamp, and answers the stamp.
int64 PanelRememberFolder(const std::string& folder);
// The remembered folder and its stamp; false when there is none yet.
bool PanelLastFolder(std::string* folder, int64* stamp);

#endif
