#ifndef _CLIPBOARD_H
#define _CLIPBOARD_H

#include <Message.h>
#include <memory>

// The system clipboard. Lock() takes a process-wide lock (nesting on the
// holding thread) and brings the desktop's current clipboard text in as the
// "text/plain" entry of type B_MIME_TYPE of Data(); Commit() hands a
// "text/plain" entry to the desktop. Non-text desktop contents give no entry.
class BClipboard {
public:
	explicit BClipboard(const char* name);
	~BClipboard();

	bool Lock();
	void Unlock();
	bool IsLocked() const;

	status_t Clear();
	status_t Commit();
	status_t Revert();
	// The clipboard's data message; valid while locked.
	BMessage* Data() const;
	const char* Name() const;

	struct ClipData;

private:
	std::unique_ptr<ClipData> fClip;
};

extern BClipboard* be_clipboard;

#endif
