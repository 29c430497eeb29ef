#ifndef _VIEW_H
#define _VIEW_H

#include <Font.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <memory>

class BBitmap;
class BWindow;
class BMessage;

// A rectangular area of a window that draws itself and takes mouse and keys.
// Frame() is in the parent's coordinates, Bounds() in the view's own, with
// (0, 0) at its top left. Drawing calls are made from Draw() on the window's
// thread and go to the window's framebuffer, clipped to the view.
// A view that is not in a window keeps its geometry and fonts, and drawing
// calls on it do nothing.
class BView : public BHandler {
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	virtual ~BView();

	// Hooks.
	virtual void AttachedToWindow();
	virtual void AllAttached();
	virtual void DetachedFromWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	// The default passes Tab on to the window's focus navigation and ignores
	// every other key.
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void KeyUp(const char* bytes, int32 numBytes);
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void MakeFocus(bool focus = true);
	virtual void WindowActivated(bool active);
	virtual void MessageReceived(BMessage* message) override;

	// The tree. A view owns its children and deletes them with itself.
	void AddChild(BView* child, BView* before = nullptr);
	bool RemoveChild(BView* child);
	bool RemoveSelf();
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* Parent() const;
	BWindow* Window() const;
	BView* FindView(const char* name) const;

	// Geometry.
	BRect Frame() const;
	BRect Bounds() const;
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void MoveBy(float dx, float dy);
	void ResizeTo(float width, float height);
	void ResizeBy(float dx, float dy);
	BPoint ConvertToScreen(BPoint point) const;
	BRect ConvertToScreen(BRect rect) const;
	BPoint ConvertFromScreen(BPoint point) const;
	BRect ConvertFromScreen(BRect rect) const;
	BPoint ConvertToParent(BPoint point) const;
	BPoint ConvertFromParent(BPoint point) const;

	uint32 Flags() const;
	void SetFlags(uint32 flags);
	uint32 ResizingMode() const;
	void SetResizingMode(uint32 mode);
	void Hide();
	void Show();
	bool IsHidden() const;
	bool IsFocus() const;

	// Asks for a Draw() of the view (or of the rectangle) on the window's thread.
	void Invalidate();
	void Invalidate(BRect rect);

	// Colours and pen.
	void SetViewColor(rgb_color color);
	void SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a = 255);
	rgb_color ViewColor() const;
	void SetHighColor(rgb_color color);
	void SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a = 255);
	rgb_color HighColor() const;
	void SetLowColor(rgb_color color);
	void SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a = 255);
	rgb_color LowColor() const;
	void MovePenTo(BPoint where);
	void MovePenTo(float x, float y);
	void MovePenBy(float dx, float dy);
	BPoint PenLocation() const;
	void SetPenSize(float size);
	float PenSize() const;

	// Fonts. SetFont applies the attributes of the mask.
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	void GetFont(BFont* font) const;
	void SetFontSize(float size);
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetFontHeight(font_height* height) const;

	// Drawing in the view's coordinates with the high colour.
	// DrawString draws at the pen (the text's baseline) and moves the pen
	// to the end of the text.
	void DrawString(const char* string);
	void DrawString(const char* string, int32 length);
	void DrawString(const char* string, BPoint where);
	void StrokeLine(BPoint end);
	void StrokeLine(BPoint start, BPoint end);
	void StrokeRect(BRect rect);
	void FillRect(BRect rect);
	void FillRect(BRect rect, rgb_color color);
	// Copies the bitmap's pixels with its top-left pixel at the point.
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	void DrawBitmap(const BBitmap* bitmap);

	// The window's pointer and buttons, in the view's coordinates.
	void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);

	struct Data;
	Data* Internal() const { return fData.get(); }

private:
	friend class BWindow;
	void AttachTree(BWindow* window);
	void AllAttachedTree();
	void DetachTree();

	std::unique_ptr<Data> fData;
};

#endif
