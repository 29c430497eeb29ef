// The program's entry point: the application object and its message loop.

#include <WexlaApplication.h>

int main(int, char**)
{
	WexlaApplication* theApp = new WexlaApplication();
	theApp->Run();
	delete theApp;
	return 0;
}
