// The clipboard: a data message guarded by a process-wide lock that nests
// on the holding thread. Locking brings in the desktop's text, committing
// hands a "text/plain" entry back to it. Before any display is running the
// clipboard lives in memory only.

#include <Clipboard.h>

#include "display/Display.h"

#include <cstring>
#include <mutex>

namespace {

const char kTextField[] = "text/plain";

std::optional<std::string> TextOf(const BMessage& data)
{
	const void* bytes = nullptr;
	ssize_t length = 0;
	if (data.FindData(kTextField, B_MIME_TYPE, &bytes, &length) != B_OK || bytes == nullptr)
		return std::nullopt;
	const char* text = static_cast<const char*>(bytes);
	return std::string(text, strnlen(text, (size_t)length));
}

} // namespace

struct BClipboard::ClipData {
	std::string name;
	std::recursive_mutex lock;
	int32 depth = 0;
	BMessage data;
	BMessage committed;
};

BClipboard::BClipboard(const char* name) : fClip(std::make_unique<ClipData>())
{
	fClip->name = name != nullptr ? name : "";
}

BClipboard::~BClipboard() = default;

bool BClipboard::Lock()
{
	fClip->lock.lock();
	if (fClip->depth++ > 0)
		return true;
	// The desktop's clipboard wins over what this process committed last:
	// another program may have copied something since.
	if (display::Display* display = display::RunningDisplay()) {
		fClip->committed.MakeEmpty();
		if (std::optional<std::string> text = display->ClipboardText())
			fClip->committed.AddData(kTextField, B_MIME_TYPE, text->c_str(),
				(ssize_t)text->size());
	}
	fClip->data = fClip->committed;
	return true;
}

void BClipboard::Unlock()
{
	if (fClip->depth == 0)
		return;
	fClip->depth--;
	fClip->lock.unlock();
}

bool BClipboard::IsLocked() const
{
	if (!fClip->lock.try_lock())
		return false;
	bool held = fClip->depth > 0;
	fClip->lock.unlock();
	return held;
}

status_t BClipboard::Clear()
{
	if (fClip->depth == 0)
		return B_NOT_ALLOWED;
	fClip->data.MakeEmpty();
	return B_OK;
}

status_t BClipboard::Commit()
{
	if (fClip->depth == 0)
		return B_NOT_ALLOWED;
	fClip->committed = fClip->data;
	if (display::Display* display = display::RunningDisplay()) {
		std::optional<std::string> text = TextOf(fClip->data);
		display->SetClipboardText(text ? *text : std::string());
	}
	return B_OK;
}

status_t BClipboard::Revert()
{
	if (fClip->depth == 0)
		return B_NOT_ALLOWED;
	fClip->data = fClip->committed;
	return B_OK;
}

BMessage* BClipboard::Data() const
{
	return fClip->depth > 0 ? &fClip->data : nullptr;
}

const char* BClipboard::Name() const
{
	return fClip->name.c_str();
}

// Never destroyed: a window thread may still copy while the process exits.
BClipboard* be_clipboard = new BClipboard("system");
