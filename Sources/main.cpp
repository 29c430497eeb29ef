#include <WexlaApplication.h>

int main(int, char**)
{
	WexlaApplication* theApp = new WexlaApplication();
	theApp->Run();
	delete theApp;
	return 0;
}
