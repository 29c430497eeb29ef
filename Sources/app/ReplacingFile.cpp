// The file that replaces a name once complete: an unnamed file linked in
// where the file system has them, a hidden named one elsewhere, and the
// removal of the hidden ones whose process has ended.

#include <ReplacingFile.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

const char kTemporaryPrefix[] = ".wexla-";
const char kTemporarySuffix[] = ".part";
// Tries this many names before giving up on making a temporary file.
constexpr int kTemporaryNames = 1000;

std::string HostName()
{
	char host[256] = {};
	if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0')
		return "localhost";
	for (char* c = host; *c != '\0'; c++) {
		if (*c == '/')
			*c = '_';
	}
	return host;
}

// How the temporaries of a process on this host begin: ".wexla-PID-HOST-".
// A folder shared over the network, where unnamed files are missing, may
// hold those of another host's processes, whose IDs mean nothing here.
std::string TemporaryStem(long pid)
{
	return kTemporaryPrefix + std::to_string(pid) + "-" + HostName() + "-";
}

// The process whose temporary of this host the name is, ".wexla-PID-HOST-N.part";
// 0 for any other name.
long TemporaryOwner(const char* name)
{
	size_t prefix = sizeof kTemporaryPrefix - 1;
	if (strncmp(name, kTemporaryPrefix, prefix) != 0 || !isdigit((unsigned char)name[prefix]))
		return 0;
	long pid = strtol(name + prefix, nullptr, 10);
	if (pid <= 0 || pid > INT_MAX)
		return 0;
	std::string stem = TemporaryStem(pid);
	if (strncmp(name, stem.c_str(), stem.size()) != 0)
		return 0;
	const char* number = name + stem.size();
	const char* end = number;
	while (isdigit((unsigned char)*end))
		end++;
	return end > number && strcmp(end, kTemporarySuffix) == 0 ? pid : 0;
}

// Removes the folder's regular files of this user that are temporaries of
// ours whose process has ended. A process that lives on, or another user's
// file, keeps its temporary.
void RemoveEndedTemporaries(int folder)
{
	int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
	if (dir == nullptr) {
		if (listed >= 0)
			close(listed);
		return;
	}
	while (dirent* entry = readdir(dir)) {
		long pid = TemporaryOwner(entry->d_name);
		struct stat info;
		if (pid != 0 && kill((pid_t)pid, 0) != 0 && errno == ESRCH
			&& fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
			&& S_ISREG(info.st_mode) && info.st_uid == geteuid())
			unlinkat(folder, entry->d_name, 0);
	}
	closedir(dir);
}

// The errors of a file system or a kernel without unnamed files.
bool NoUnnamedFiles(int error)
{
	return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

std::string DescriptorPath(int fd)
{
	return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

ReplacingFile::ReplacingFile()
	:
	fFolder(-1),
	fUnnamed(-1)
{
}

ReplacingFile::~ReplacingFile()
{
	Discard();
}

status_t ReplacingFile::SetTo(const char* folder, const char* name, bool unnamed)
{
	Discard();
	fFolder = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fFolder < 0)
		return B_FROM_POSIX_ERROR(errno);
	fFolderPath = folder;
	fName = name;
	RemoveEndedTemporaries(fFolder);
	if (!unnamed)
		return CreateNamed();
	fUnnamed = openat(fFolder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
	if (fUnnamed < 0)
		return NoUnnamedFiles(errno) ? CreateNamed() : B_FROM_POSIX_ERROR(errno);
	// The file is reached, and later linked in, through its descriptor's
	// name; without /proc it cannot be, and a named one does instead.
	if (fFile.SetTo(DescriptorPath(fUnnamed).c_str(), B_READ_WRITE) == B_OK)
		return B_OK;
	close(fUnnamed);
	fUnnamed = -1;
	return CreateNamed();
}

BFile* ReplacingFile::File()
{
	return &fFile;
}

status_t ReplacingFile::Commit()
{
	status_t status = fFile.Sync();
	fFile.Unset();
	if (status == B_OK && fUnnamed >= 0)
		status = LinkUnnamed();
	else if (status == B_OK && renameat(fFolder, fTemporary.c_str(), fFolder, fName.c_str()) != 0)
		status = B_FROM_POSIX_ERROR(errno);
	if (status == B_OK)
		fTemporary.clear();
	Discard();
	return status;
}

status_t ReplacingFile::CreateNamed()
{
	return MakeUnderFreeName([this](const std::string& name) {
		return fFile.SetTo((fFolderPath + "/" + name).c_str(),
			B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS);
	});
}

// A link cannot replace a name: where the name is taken, the file is linked
// under a hidden name of ours first, which then replaces it.
status_t ReplacingFile::LinkUnnamed()
{
	std::string source = DescriptorPath(fUnnamed);
	if (linkat(AT_FDCWD, source.c_str(), fFolder, fName.c_str(), AT_SYMLINK_FOLLOW) == 0)
		return B_OK;
	if (errno != EEXIST)
		return B_FROM_POSIX_ERROR(errno);
	status_t status = MakeUnderFreeName([this, &source](const std::string& name) {
		return linkat(AT_FDCWD, source.c_str(), fFolder, name.c_str(), AT_SYMLINK_FOLLOW) == 0
			? B_OK : B_FROM_POSIX_ERROR(errno);
	});
	if (status == B_OK && renameat(fFolder, fTemporary.c_str(), fFolder, fName.c_str()) != 0)
		status = B_FROM_POSIX_ERROR(errno);
	return status;
}

status_t ReplacingFile::MakeUnderFreeName(
	const std::function<status_t(const std::string& name)>& make)
{
	std::string stem = TemporaryStem((long)getpid());
	status_t status = B_FILE_EXISTS;
	for (int n = 0; n < kTemporaryNames && status == B_FILE_EXISTS; n++) {
		fTemporary = stem + std::to_string(n) + kTemporarySuffix;
		status = make(fTemporary);
	}
	if (status != B_OK)
		fTemporary.clear();
	return status;
}

void ReplacingFile::Discard()
{
	fFile.Unset();
	if (fFolder >= 0 && !fTemporary.empty())
		unlinkat(fFolder, fTemporary.c_str(), 0);
	fTemporary.clear();
	if (fUnnamed >= 0)
		close(fUnnamed);
	fUnnamed = -1;
	if (fFolder >= 0)
		close(fFolder);
	fFolder = -1;
}
