// The socket through which a second start hands its files to the program
// already running: its folder's checks, the hand-off and the listener.

#include <RunningInstance.h>

#include <Application.h>
#include <Entry.h>
#include <Message.h>
#include <WexlaApplication.h>
#include <WexlaWindows.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A start's message is its paths, each ended by a NUL; a larger one is
// turned away, as is one that takes longer than this to arrive.
const size_t kMaxRequestBytes = 1 << 20;
const int kRequestSeconds = 2;
// How long a start waits for the running program to take its files: long
// enough for one that is busy opening files.
const int kAnswerSeconds = 10;
const char kTaken = 'k';

// The folder is ours alone: a real folder (not a link), owned by this user,
// that nobody else may enter.
bool IsPrivateFolder(const std::string& folder)
{
	struct stat info;
	return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)
		&& info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

std::string SocketFolder()
{
	const char* runtime = getenv("XDG_RUNTIME_DIR");
	if (runtime == nullptr || runtime[0] != '/')
		return "";
	std::string folder = std::string(runtime) + "/wexla";
	if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
		return "";
	return IsPrivateFolder(folder) ? folder : "";
}

bool SocketAddress(const std::string& path, sockaddr_un* address)
{
	memset(address, 0, sizeof *address);
	address->sun_family = AF_UNIX;
	if (path.empty() || path.size() >= sizeof address->sun_path)
		return false;
	memcpy(address->sun_path, path.c_str(), path.size());
	return true;
}

void SetTimeout(int fd, int option, int seconds)
{
	timeval timeout = {seconds, 0};
	setsockopt(fd, SOL_SOCKET, option, &timeout, sizeof timeout);
}

// A connection to the running program's socket, or -1 when none listens.
int ConnectTo(const std::string& path)
{
	sockaddr_un address;
	if (!SocketAddress(path, &address))
		return -1;
	int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0)
		return -1;
	if (connect(fd, (sockaddr*)&address, sizeof address) != 0) {
		close(fd);
		return -1;
	}
	return fd;
}

bool SendAll(int fd, const std::string& bytes)
{
	size_t sent = 0;
	while (sent < bytes.size()) {
		ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return false;
		sent += (size_t)n;
	}
	return true;
}

// The start's whole message, or false when it is too large, too slow or
// cut short.
bool ReceiveRequest(int fd, std::string* request)
{
	char chunk[4096];
	for (;;) {
		ssize_t n = recv(fd, chunk, sizeof chunk, 0);
		if (n < 0 && errno == EINTR)
			continue;
		if (n < 0)
			return false;
		if (n == 0)
			return request->empty() || request->back() == '\0';
		request->append(chunk, (size_t)n);
		if (request->size() > kMaxRequestBytes)
			return false;
	}
}

// Opens the files as the command line's are: each that names an entry, in
// order; with none, the main window comes forward.
void OpenHandedFiles(const std::string& request)
{
	BMessage message(B_REFS_RECEIVED);
	for (size_t start = 0; start < request.size();) {
		size_t end = request.find('\0', start);
		std::string path = request.substr(start, end - start);
		start = end + 1;
		struct stat info;
		entry_ref ref;
		if (path[0] == '/' && lstat(path.c_str(), &info) == 0
			&& get_ref_for_path(path.c_str(), &ref) == B_OK)
			message.AddRef("refs", &ref);
	}
	if (!message.IsEmpty()) {
		be_app->PostMessage(&message);
		return;
	}
	MainWindow* window = static_cast<WexlaApplication*>(be_app)->theMainWindow;
	if (window != nullptr && window->Lock()) {
		window->Activate();
		window->Unlock();
	}
}

bool FromThisUser(int fd)
{
	ucred peer;
	socklen_t length = sizeof peer;
	return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

} // namespace

std::string InstanceSocketPath()
{
	std::string folder = SocketFolder();
	return folder.empty() ? "" : folder + "/instance";
}

bool HandToRunningProgram(const std::vector<std::string>& paths)
{
	int fd = ConnectTo(InstanceSocketPath());
	if (fd < 0)
		return false;
	std::string request;
	for (const std::string& path : paths)
		request += path + '\0';
	SetTimeout(fd, SO_SNDTIMEO, kAnswerSeconds);
	SetTimeout(fd, SO_RCVTIMEO, kAnswerSeconds);
	char answer = 0;
	bool taken = SendAll(fd, request) && shutdown(fd, SHUT_WR) == 0
		&& recv(fd, &answer, 1, 0) == 1 && answer == kTaken;
	close(fd);
	return taken;
}

bool InstanceServer::Start()
{
	fPath = InstanceSocketPath();
	sockaddr_un address;
	if (!SocketAddress(fPath, &address))
		return false;
	// A socket no program answers on is what a program that ended without
	// removing it left behind.
	int running = ConnectTo(fPath);
	if (running >= 0) {
		close(running);
		return false;
	}
	unlink(fPath.c_str());
	fListener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fListener < 0 || bind(fListener, (sockaddr*)&address, sizeof address) != 0
		|| listen(fListener, 8) != 0 || pipe2(fWake, O_CLOEXEC) != 0) {
		if (fListener >= 0)
			close(fListener);
		fListener = -1;
		return false;
	}
	struct stat info;
	if (stat(fPath.c_str(), &info) == 0)
		fInode = info.st_ino;
	fThread = std::thread(&InstanceServer::Serve, this);
	return true;
}

// The socket goes with the program, unless another program has put its own
// in its place meanwhile.
InstanceServer::~InstanceServer()
{
	if (fListener < 0)
		return;
	char stop = 0;
	ssize_t written = write(fWake[1], &stop, 1);
	(void)written;
	fThread.join();
	struct stat there;
	if (stat(fPath.c_str(), &there) == 0 && there.st_ino == fInode)
		unlink(fPath.c_str());
	close(fListener);
	close(fWake[0]);
	close(fWake[1]);
}

void InstanceServer::Serve()
{
	pollfd waits[2] = {{fListener, POLLIN, 0}, {fWake[0], POLLIN, 0}};
	for (;;) {
		if (poll(waits, 2, -1) < 0 && errno != EINTR)
			return;
		if (waits[1].revents != 0)
			return;
		if ((waits[0].revents & POLLIN) == 0)
			continue;
		int connection = accept4(fListener, nullptr, nullptr, SOCK_CLOEXEC);
		if (connection >= 0)
			Answer(connection);
	}
}

// One start at a time: its message is read whole, within its time, before
// its files are opened and it is told they were taken.
void InstanceServer::Answer(int connection)
{
	SetTimeout(connection, SO_RCVTIMEO, kRequestSeconds);
	SetTimeout(connection, SO_SNDTIMEO, kRequestSeconds);
	std::string request;
	if (FromThisUser(connection) && ReceiveRequest(connection, &request)) {
		OpenHandedFiles(request);
		SendAll(connection, std::string(1, kTaken));
	}
	close(connection);
}

InstanceLock::InstanceLock()
{
	std::string socketPath = InstanceSocketPath();
	if (socketPath.empty())
		return;
	fFile = open((socketPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
	if (fFile >= 0)
		flock(fFile, LOCK_EX);
}

InstanceLock::~InstanceLock()
{
	Release();
}

void InstanceLock::Release()
{
	if (fFile >= 0)
		close(fFile);
	fFile = -1;
}
