// A text view shows that the program refused an edit: its background
// flashes for a moment, and a message the window posts itself ends it.

#include "TextViewData.h"

#include "interface/WindowData.h"

#include <Window.h>

#include <vector>

namespace {

constexpr std::chrono::milliseconds kFlashTime(300);

void CollectTextViews(BView* view, std::vector<BTextView*>& views)
{
	if (auto* text = dynamic_cast<BTextView*>(view))
		views.push_back(text);
	for (int32 i = 0; i < view->CountChildren(); i++)
		CollectTextViews(view->ChildAt(i), views);
}

} // namespace

namespace interface {

void FlashRefusal(BTextView* view)
{
	BTextView::TextData& d = *view->TextInternal();
	d.flashes++;
	d.flashing = true;
	d.flashEnds = std::chrono::steady_clock::now() + kFlashTime;
	view->Invalidate();
	display::PostLater(view->Window()->Internal()->port, display::kMsgFlashOver, kFlashTime);
}

void EndFlashes(BWindow* window)
{
	std::vector<BTextView*> views;
	CollectTextViews(window->Internal()->top.get(), views);
	auto now = std::chrono::steady_clock::now();
	for (BTextView* view : views) {
		BTextView::TextData& d = *view->TextInternal();
		if (d.flashing && now >= d.flashEnds) {
			d.flashing = false;
			view->Invalidate();
		}
	}
}

} // namespace interface
