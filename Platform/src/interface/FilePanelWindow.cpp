// The window of a file panel: its layout and what its controls do.

#include "FilePanelWindow.h"

#include "FilePanelFilterToggle.h"
#include "FilePanelList.h"
#include "FilePanelNameField.h"
#include "FilePanelReply.h"
#include "FilePanelSession.h"

#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <StringView.h>

#include <sys/stat.h>

namespace {

constexpr float kWidth = 520;
constexpr float kHeight = 400;
constexpr float kMargin = 10;
constexpr float kRowHeight = 24;
constexpr float kButtonWidth = 84;
constexpr float kLabelWidth = 48;

// A BRect includes its right and bottom edges, so Width() is 520 here while 521 pixel columns are
// covered. The -1 and +1 terms in BuildViews() come from the same rule.
const BRect kFrame(100, 80, 100 + kWidth, 80 + kHeight);

const char* TitleFor(file_panel_mode mode)
{
	return mode == B_SAVE_PANEL ? "Save" : "Open";
}

// The path, shortened at its start with "..." until it fits the width.
std::string FitPath(const BView* view, const std::string& path, float width)
{
	// Whole folders are dropped from the start until the rest fits: "/boot/home/fractals" becomes
	// ".../home/fractals", then ".../fractals". The last part is never cut, so the result can
	// still be wider than the width.
	if (view->StringWidth(path.c_str()) <= width)
		return path;
	std::string rest = path;
	while (true) {
		// The search starts at 1 because rest begins with a slash; from 0 it would find that same
		// slash forever.
		size_t slash = rest.find('/', 1);
		if (slash == std::string::npos)
			return "..." + rest;
		rest = rest.substr(slash);
		std::string shown = "..." + rest;
		if (view->StringWidth(shown.c_str()) <= width)
			return shown;
	}
}

void Refuse(const char* text)
{
	(new BAlert("Save", text, "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_STOP_ALERT))->Go();
}

// stat() follows symbolic links, so a link to a folder counts as one. A path that cannot be
// examined counts as no folder.
bool IsFolder(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A typed name that is a path of its own: absolute, or from the home folder.
bool IsTypedPath(const std::string& name)
{
	// "~notes" and "sub/file" are not typed paths: both go on to PanelCheckSaveName() as plain
	// names. compare() clamps its range, so a name shorter than two characters does no harm.
	return (!name.empty() && name[0] == '/') || name == "~" || name.compare(0, 2, "~/") == 0;
}

bool AgreesToReplace(const std::string& name)
{
	std::string text = "A file named \"" + name
		+ "\" already exists in this folder. Do you want to replace it?";
	BAlert* alert = new BAlert("Replace", text.c_str(), "Cancel", "Replace", nullptr,
		B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	// Go() waits for the answer and returns the button's index: 0 for "Cancel", 1 for "Replace".
	return alert->Go() == 1;
}

} // namespace

PanelWindow::PanelWindow(file_panel_mode mode, const std::string& folder, bool multipleSelection,
	bool hideWhenDone)
	:
	BWindow(kFrame, TitleFor(mode), B_TITLED_WINDOW, B_NOT_ZOOMABLE),
	fMode(mode),
	fHideWhenDone(hideWhenDone)
{
	// The directory is set up before BuildViews(), which hands it to the list and takes the check
	// box's first state from its filter.
	fDirectory.SetFractalFilter(mode == B_OPEN_PANEL);
	fDirectory.SetTo(folder);
	// The panel's own folder now counts as newer than the one remembered so far; only a choice
	// confirmed later can displace it in PrepareToShow().
	fFolderStamp = PanelNextStamp();
	// A save panel chooses one name; only an open panel chooses several files.
	BuildViews(multipleSelection && mode == B_OPEN_PANEL);
	UpdatePathBar();
}

// The rectangles are worked out from the bottom right corner upwards. With bounds of 520 x 400,
// right is 510 and bottom 390, so confirm spans 427 to 510 across and 367 to 390 down, cancel
// starts at 333, and the name field spans 333 to 356 down.
void PanelWindow::BuildViews(bool multipleSelection)
{
	BRect bounds = Bounds();
	BView* background = new BView(bounds, "background", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	AddChild(background);

	float right = bounds.right - kMargin;
	float bottom = bounds.bottom - kMargin;
	BRect top(kMargin, kMargin, kMargin + kButtonWidth - 1, kMargin + kRowHeight - 1);
	BRect confirm(right - kButtonWidth + 1, bottom - kRowHeight + 1, right, bottom);
	BRect cancel = confirm.OffsetByCopy(-(kButtonWidth + kMargin), 0);
	BRect name(kMargin + kLabelWidth, confirm.top - kMargin - kRowHeight, right,
		confirm.top - kMargin - 1);
	// The list takes the name field's row when there is none: it ends at 356 in an open panel and
	// at 322 in a save panel.
	float listBottom = (fMode == B_SAVE_PANEL ? name.top : confirm.top) - kMargin - 1;

	// Children are added in the order that Tab visits them.
	fParentButton = new BButton(top, "parent", "Parent", new BMessage(kPanelParentButton));
	background->AddChild(fParentButton);
	fPathBar = new BStringView(BRect(top.right + kMargin, top.top, right, top.bottom), "path", "",
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	background->AddChild(fPathBar);
	fList = new PanelListView(BRect(kMargin, top.bottom + kMargin + 1, right, listBottom),
		&fDirectory, multipleSelection);
	background->AddChild(fList);
	if (fMode == B_SAVE_PANEL) {
		background->AddChild(new BStringView(BRect(kMargin, name.top, name.left - 1, name.bottom),
			"name label", "Name:", B_FOLLOW_LEFT | B_FOLLOW_BOTTOM));
		// In an open panel fNameField stays null, and the other methods test for that before they
		// touch the field.
		fNameField = new PanelNameField(name);
		background->AddChild(fNameField);
	}
	fFilterToggle = new PanelFilterToggle(
		BRect(kMargin, confirm.top, cancel.left - kMargin - 1, confirm.bottom),
		fDirectory.FractalFilter());
	background->AddChild(fFilterToggle);
	fCancelButton = new BButton(cancel, "cancel", "Cancel", new BMessage(kPanelCancelButton),
		B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	background->AddChild(fCancelButton);
	fConfirmButton = new BButton(confirm, "confirm", TitleFor(fMode), new BMessage(kPanelConfirm),
		B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	background->AddChild(fConfirmButton);
	// Enter now presses this button, so keyboard and mouse both arrive as kPanelConfirm.
	SetDefaultButton(fConfirmButton);
}

void PanelWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kPanelSelectionChanged:
			SelectionChanged();
			break;
		case kPanelInvoked:
			Invoked();
			break;
		case kPanelConfirm:
			// The focus moves only after Confirm(), which reads it to tell Enter in the list from
			// a click on the button.
			Confirm();
			FocusInput();
			break;
		case kPanelParent:
			GoToParent();
			break;
		case kPanelFilterToggled:
			FilterToggled();
			break;
		case kPanelParentButton:
			GoToParent();
			FocusInput();
			break;
		case kPanelCancel:
		case kPanelCancelButton:
			// A BWindow counts its Hide() calls, so hiding it twice would take two calls of Show()
			// to undo.
			if (!IsHidden())
				Hide();
			break;
		default:
			BWindow::MessageReceived(message);
			break;
	}
}

bool PanelWindow::QuitRequested()
{
	// The close box cancels: the window itself goes with its BFilePanel.
	if (!IsHidden())
		Hide();
	return false;
}

void PanelWindow::FrameResized(float newWidth, float newHeight)
{
	BWindow::FrameResized(newWidth, newHeight);
	// The text is fitted again from the full path, so a wider window brings back folders that were
	// dropped.
	UpdatePathBar();
}

// Say two open panels hold stamps 1 and 2, and the second confirms a folder under stamp 3. The
// first finds 3 > 1 at its next showing and moves there; had SetFolder() given it stamp 4
// meanwhile, it would stay. A save panel keeps its own folder.
void PanelWindow::PrepareToShow()
{
	std::string folder = fDirectory.Path();
	std::string last;
	int64 stamp;
	// The order of the tests matters: stamp has no value until PanelLastFolder() has answered
	// true.
	if (fMode == B_OPEN_PANEL && PanelLastFolder(&last, &stamp) && stamp > fFolderStamp) {
		folder = last;
		// With the stamp taken over as well, the same remembered folder is not applied again, and
		// a folder the user browses to later is kept.
		fFolderStamp = stamp;
	}
	ShowFolder(folder, "");
	if (fNameField != nullptr) {
		fNameField->SetText(fSaveText.c_str());
		fNameField->SelectAll();
		fNameField->MakeFocus(true);
	} else {
		fList->MakeFocus(true);
	}
}

void PanelWindow::SetTarget(BMessenger target)
{
	fTarget = target;
	fTargetSet = target.IsValid();
}

void PanelWindow::FocusInput()
{
	// A click on a button leaves the focus on it, where the keys of the list
	// and the field would be lost.
	if (CurrentFocus() != fList && CurrentFocus() != fNameField)
		(fNameField != nullptr ? static_cast<BView*>(fNameField) : fList)->MakeFocus(true);
}

void PanelWindow::SetMessage(const BMessage* message)
{
	// The panel keeps a copy, so the caller's message stays the caller's. Null drops the old one,
	// and the replies are then built from null.
	fMessage.reset(message != nullptr ? new BMessage(*message) : nullptr);
}

void PanelWindow::SetSaveText(const char* text)
{
	// The text is kept apart from the field, because typing and selecting files overwrite the
	// field and PrepareToShow() restores it from here. An open panel only stores it.
	fSaveText = text != nullptr ? text : "";
	if (fNameField != nullptr) {
		fNameField->SetText(fSaveText.c_str());
		fNameField->SelectAll();
	}
}

void PanelWindow::SetFolder(const std::string& path)
{
	// Browsing goes straight to ShowFolder() and takes no stamp; a folder set by the program does,
	// so that it outranks the remembered one.
	fFolderStamp = PanelNextStamp();
	ShowFolder(path, "");
}

// The list's rows are indexes into fDirectory, so Reset() must follow SetTo(): a selection left
// from the old folder would point at other entries or past the end. The entry to select is passed
// by name because its row is known only after the new listing is read.
void PanelWindow::ShowFolder(const std::string& path, const std::string& select)
{
	fDirectory.SetTo(path);
	fList->Reset();
	if (!select.empty())
		fList->SelectOnly(fDirectory.IndexOf(select));
	UpdatePathBar();
}

void PanelWindow::UpdatePathBar()
{
	float width = fPathBar->Bounds().Width() - 4;
	fPathBar->SetText(FitPath(fPathBar, fDirectory.Path(), width).c_str());
}

void PanelWindow::FilterToggled()
{
	// The filter changes the row numbers, so the selected entry is carried over by name. With
	// several rows selected, none is selected again.
	std::vector<int32> rows = fList->SelectedRows();
	std::string current = rows.size() == 1 ? fDirectory.EntryAt(rows[0]).name : "";
	fDirectory.SetFractalFilter(fFilterToggle->IsOn());
	ShowFolder(fDirectory.Path(), current);
}

void PanelWindow::GoToParent()
{
	// The leaf must be read before ShowFolder() replaces the path. Going up from "/home/fractals"
	// lists "/home" with "fractals" selected.
	std::string came = fDirectory.Leaf();
	ShowFolder(fDirectory.ParentPath(), came);
}

// When the answer is false, *name is left as it was. Several selected folders also give false.
bool PanelWindow::SelectionIsOneFolder(std::string* name) const
{
	std::vector<int32> rows = fList->SelectedRows();
	if (rows.size() != 1 || !fDirectory.EntryAt(rows[0]).isDirectory)
		return false;
	*name = fDirectory.EntryAt(rows[0]).name;
	return true;
}

void PanelWindow::SelectionChanged()
{
	std::vector<int32> rows = fList->SelectedRows();
	// The row count is tested before rows[0] is read. A selected folder leaves the field alone, so
	// a name already typed survives browsing.
	if (fNameField == nullptr || rows.size() != 1 || fDirectory.EntryAt(rows[0]).isDirectory)
		return;
	fNameField->SetText(fDirectory.EntryAt(rows[0]).name.c_str());
	fNameField->SelectAll();
}

// Only a folder is acted on by its row. For a file, an open panel confirms the whole selection,
// and a save panel confirms the text in the field, which SelectionChanged() fills from a single
// selected file.
void PanelWindow::Invoked()
{
	int32 row = fList->CurrentRow();
	if (row < 0 || row >= fDirectory.CountEntries())
		return;
	const PanelEntry& entry = fDirectory.EntryAt(row);
	if (entry.isDirectory)
		ShowFolder(fDirectory.PathOf(entry.name), "");
	else if (fMode == B_OPEN_PANEL)
		ConfirmOpen();
	else
		ConfirmSave();
}

// The confirm button, and Enter wherever the focus is: from the list, Enter
// on a single folder goes into it.
void PanelWindow::Confirm()
{
	std::string folder;
	// In a save panel the focus decides: with a folder selected, Enter in the name field still
	// saves. ConfirmOpen() repeats the folder test itself, so the "Open" button enters a folder
	// too.
	if (CurrentFocus() == fList && SelectionIsOneFolder(&folder))
		ShowFolder(fDirectory.PathOf(folder), "");
	else if (fMode == B_OPEN_PANEL)
		ConfirmOpen();
	else
		ConfirmSave();
}

void PanelWindow::ConfirmOpen()
{
	std::string folder;
	if (SelectionIsOneFolder(&folder)) {
		ShowFolder(fDirectory.PathOf(folder), "");
		return;
	}
	std::vector<std::string> names;
	// Folders in a mixed selection are left out: two files and a folder give two names. Several
	// folders alone give none, and the panel stays open without a reply.
	for (int32 row : fList->SelectedRows()) {
		if (!fDirectory.EntryAt(row).isDirectory)
			names.push_back(fDirectory.EntryAt(row).name);
	}
	if (names.empty())
		return;
	BMessage reply = PanelOpenReply(fMessage.get(), fDirectory.Path(), names);
	Send(&reply);
	// Taking the stamp of the remembered folder keeps this panel from seeing its own choice as a
	// newer one.
	fFolderStamp = PanelRememberFolder(fDirectory.Path());
	Done();
}

// A name typed as a path: the panel goes to the path's folder and takes its
// last part as the name. False when there is nothing to save yet: the path
// was a folder (now shown), or its folder does not exist (said in an alert).
bool PanelWindow::TakeTypedPath(std::string* name)
{
	// With a home of "/home/u", "~/pics/a" becomes "/home/u/pics/a", and "~" alone becomes the
	// home folder, which is then shown.
	std::string path = name->compare(0, 1, "~") == 0 ? PanelHomePath() + name->substr(1) : *name;
	path = PanelNormalPath(path);
	if (IsFolder(path)) {
		ShowFolder(path, "");
		// Left in the field, the path would be taken again at the next confirm.
		fNameField->SetText("");
		return false;
	}
	size_t slash = path.rfind('/');
	// "/tmp/new" splits at 4 into "/tmp" and "new". For "/new" the slash is at 0 and substr()
	// would give an empty folder, hence the case for the root.
	std::string folder = slash == 0 ? "/" : path.substr(0, slash);
	if (!IsFolder(folder)) {
		Refuse(("There is no folder \"" + folder + "\".").c_str());
		return false;
	}
	*name = path.substr(slash + 1);
	// ConfirmSave() joins the name to the folder shown, so the panel must be in the typed folder
	// before it returns there.
	ShowFolder(folder, "");
	fNameField->SetText(name->c_str());
	return true;
}

// Each early return leaves the panel open with nothing sent, so the user can correct the name and
// confirm again.
void PanelWindow::ConfirmSave()
{
	std::string name = fNameField->Text();
	if (IsTypedPath(name) && !TakeTypedPath(&name))
		return;
	switch (PanelCheckSaveName(name)) {
		case PANEL_NAME_EMPTY:
			Refuse("Please type a name to save under.");
			return;
		case PANEL_NAME_HAS_SLASH:
			Refuse("A name cannot contain \"/\".");
			return;
		case PANEL_NAME_OK:
			break;
	}
	struct stat info;
	// When stat() fails, as it does for a new name, there is nothing to ask about and the reply
	// goes out.
	if (stat(fDirectory.PathOf(name).c_str(), &info) == 0) {
		// A folder of that name cannot be saved over: go into it instead.
		if (S_ISDIR(info.st_mode)) {
			// The name stays in the field, so confirming again from there saves under that name
			// inside the folder.
			ShowFolder(fDirectory.PathOf(name), "");
			return;
		}
		if (!AgreesToReplace(name))
			return;
	}
	BMessage reply = PanelSaveReply(fMessage.get(), fDirectory.Path(), name);
	Send(&reply);
	fFolderStamp = PanelRememberFolder(fDirectory.Path());
	Done();
}

void PanelWindow::Send(BMessage* reply)
{
	// A target that has gone since it was set gets nothing.
	if (fTargetSet)
		fTarget.SendMessage(reply);
	else if (be_app != nullptr)
		BMessenger(be_app).SendMessage(reply);
}

// Without fHideWhenDone the panel stays up and can send further replies.
void PanelWindow::Done()
{
	if (fHideWhenDone && !IsHidden())
		Hide();
}
