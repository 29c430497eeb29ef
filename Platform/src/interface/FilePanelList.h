#ifndef _FILE_PANEL_LIST_H
#define _FILE_PANEL_LIST_H

#include <View.h>

#include <string>
#include <vector>

class PanelDirectory;

// What the list posts to its window.
enum : uint32 {
	// The selection changed.
	kPanelSelectionChanged = 'fpSC',
	// A double-click on the current row.
	kPanelInvoked = 'fpIV',
	// Backspace: go up to the parent folder.
	kPanelParent = 'fpPA',
	// Escape.
	kPanelCancel = 'fpCN'
};

// The list of a file panel's folder: one row per entry, folders marked with
// a small folder glyph, a scroll bar of its own at the right edge when the
// rows do not fit. A click selects one row; with multiple selection, a click
// with Ctrl adds or removes a row and a click with Shift selects the range
// from the last clicked row. The arrow, Home, End and page keys move the
// selection (Shift extends it), typing the start of a name selects the
// first entry that begins so, Backspace asks for the parent folder and
// Escape cancels; Enter goes to the window's default button. The mouse
// wheel scrolls. When the folder could not be read, the list shows its note
// instead.
class PanelListView : public BView {
public:
	PanelListView(BRect frame, const PanelDirectory* directory, bool multipleSelection);

	virtual void AttachedToWindow() override;
	virtual void Draw(BRect updateRect) override;
	virtual void MouseDown(BPoint where) override;
	virtual void MouseUp(BPoint where) override;
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	virtual void KeyDown(const char* bytes, int32 numBytes) override;
	virtual void FrameResized(float newWidth, float newHeight) override;
	virtual void MessageReceived(BMessage* message) override;

	// Forgets the selection and scrolls to the top; called after the
	// directory has been read anew.
	void Reset();
	// Selects the one row (none for -1) and scrolls it into view.
	void SelectOnly(int32 row);
	std::vector<int32> SelectedRows() const;
	bool IsSelected(int32 row) const;
	// The row the keyboard acts on, or -1.
	int32 CurrentRow() const { return fCurrent; }

	float RowHeight() const;
	int32 TopRow() const { return fTop; }
	// The row's rectangle in the view's coordinates (it may lie outside the bounds).
	BRect RowFrame(int32 row) const;
	// The row under the point, or -1.
	int32 RowAt(BPoint where) const;
	// Whether the scroll bar is shown, and its area.
	bool HasScrollBar() const;
	BRect ScrollBarFrame() const;
	// How many whole rows fit.
	int32 VisibleRows() const;
	void ScrollToRow(int32 top);

private:
	int32 CountRows() const;
	BRect RowsArea() const;
	BRect ThumbFrame() const;
	uint32 CurrentModifiers() const;
	bool IsDoubleClick(int32 row);
	void ClickRow(int32 row, uint32 modifiers);
	void ClickScrollBar(BPoint where);
	void MoveCurrent(int32 row, bool extend);
	void SelectRange(int32 from, int32 to);
	void ScrollIntoView(int32 row);
	void SelectionChanged();
	void TypeAhead(const char* bytes, int32 numBytes);
	void DrawRow(int32 row);
	void DrawScrollBar();
	void DrawNote(const char* text);

	const PanelDirectory* fDirectory;
	bool fMultiple;
	std::vector<bool> fSelected;
	int32 fCurrent = -1;
	int32 fAnchor = -1;
	int32 fTop = 0;
	int32 fLastClickRow = -1;
	bigtime_t fLastClickTime = 0;
	std::string fTyped;
	bigtime_t fLastTypeTime = 0;
	bool fDraggingThumb = false;
	float fDragOffset = 0;
};

#endif
