// The program's entry point: the command line's own answers, the hand-off
// of its files to the program already running, or else the application
// object and its message loop.

#include <CommandLine.h>
#include <RunningInstance.h>
#include <WexlaApplication.h>

int main(int argc, char** argv)
{
	int status;
	if (HandleCommandLine(argc, argv, stdout, stderr, &status))
		return status;
	InstanceLock lock;
	if (HandToRunningProgram(CommandLineFiles(argc, argv)))
		return 0;
	WexlaApplication* theApp = new WexlaApplication();
	{
		InstanceServer server;
		server.Start();
		lock.Release();
		theApp->Run();
	}
	delete theApp;
	return 0;
}
