// The folder last used by the file panels of this process.

#include "FilePanelSession.h"

#include <mutex>

namespace {

struct Session {
	std::mutex lock;
	int64 lastStamp = 0;
	std::string folder;
	int64 folderStamp = 0;
};

// Never destroyed: a panel's thread may still confirm while the process exits.
Session& TheSession()
{
	static Session* session = new Session;
	return *session;
}

} // namespace

int64 PanelNextStamp()
{
	Session& session = TheSession();
	std::lock_guard<std::mutex> hold(session.lock);
	return ++session.lastStamp;
}

int64 PanelRememberFolder(const std::string& folder)
{
	Session& session = TheSession();
	std::lock_guard<std::mutex> hold(session.lock);
	session.folder = folder;
	session.folderStamp = ++session.lastStamp;
	return session.folderStamp;
}

bool PanelLastFolder(std::string* folder, int64* stamp)
{
	Session& session = TheSession();
	std::lock_guard<std::mutex> hold(session.lock);
	if (session.folderStamp == 0)
		return false;
	*folder = session.folder;
	*stamp = session.folderStamp;
	return true;
}
