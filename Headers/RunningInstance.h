// One program a user: a second start hands its files to the program already
// running through a socket of the user's own, and ends.
#ifndef RUNNING_INSTANCE_H
#define RUNNING_INSTANCE_H

#include <sys/types.h>

#include <string>
#include <thread>
#include <vector>

// The socket's path, $XDG_RUNTIME_DIR/wexla/instance, once its folder is
// there with mode 0700 and owned by this user (made so when missing); empty
// when there is no such folder, and the program then runs on its own.
std::string InstanceSocketPath();

// Hands the files (absolute paths) to the running program: true once it has
// taken them; false when none runs, or it did not answer in time.
bool HandToRunningProgram(const std::vector<std::string>& paths);

// The running program's end of the socket. Every start that connects hands
// its files to be_app as one B_REFS_RECEIVED message (the main window is
// brought forward when it names none). Only this user's starts are heard.
class InstanceServer {
public:
	InstanceServer() = default;
	~InstanceServer();
	InstanceServer(const InstanceServer&) = delete;
	InstanceServer& operator=(const InstanceServer&) = delete;

	// Listens on the socket, in place of one that no program answers on
	// any more; false when the socket cannot be had.
	bool Start();

private:
	void Serve();
	void Answer(int connection);

	int fListener = -1;
	int fWake[2] = {-1, -1};
	std::string fPath;
	// The socket file's inode, to tell ours from one put in its place.
	ino_t fInode = 0;
	std::thread fThread;
};

// The socket folder's lock, held from a start's hand-off until its own
// server listens, so that two starts at once do not both become the running
// program.
class InstanceLock {
public:
	InstanceLock();
	~InstanceLock();
	InstanceLock(const InstanceLock&) = delete;
	InstanceLock& operator=(const InstanceLock&) = delete;

	void Release();

private:
	int fFile = -1;
};

#endif
