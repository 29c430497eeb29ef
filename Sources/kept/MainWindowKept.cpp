// The main window's own way to show the shared save panel, which nothing in
// the program calls: the fractal windows show it themselves.

#include <WexlaWindows.h>

#include <FilePanel.h>
#include <Messenger.h>
#include <WexlaApplication.h>

void MainWindow::ShowSavePanel(char* theTitle, long theMsg)
{
	BFilePanel* savePanel = ((WexlaApplication*)be_app)->itsSavePanel;
	savePanel->SetTarget(BMessenger(this));
	BMessage saveMessage((uint32)theMsg);
	savePanel->SetMessage(&saveMessage);
	savePanel->SetSaveText(theTitle);
	savePanel->Show();
}
