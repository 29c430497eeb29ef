// The program's entry point: the command line's own answers, then the
// application object and its message loop.

#include <CommandLine.h>
#include <WexlaApplication.h>

int main(int argc, char** argv)
{
	int status;
	if (HandleCommandLine(argc, argv, stdout, stderr, &status))
		return status;
	WexlaApplication* theApp = new WexlaApplication();
	theApp->Run();
	delete theApp;
	return 0;
}
