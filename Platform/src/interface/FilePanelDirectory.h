#ifndef _FILE_PANEL_DIRECTORY_H
#define _FILE_PANEL_DIRECTORY_H

#include <SupportDefs.h>

#include <string>
#include <vector>

// One entry of the folder a file panel shows.
struct PanelEntry {
	std::string name;
	bool isDirectory;
};

// The folder a file panel shows: its absolute path and its entries, folders
// first and then files, each group sorted by name. Entries whose names begin
// with '.' are left out, and with the fractal filter on so are the files
// that are not fractal files. A folder that cannot be read has no entries
// and a short note saying why.
class PanelDirectory {
public:
	PanelDirectory();

	// Reads the folder at path, which is made absolute and cleaned of "."
	// and ".." components and doubled slashes. Returns B_OK, or the reason
	// the folder could not be read (the path is kept all the same).
	status_t SetTo(const std::string& path);
	// Reads the current folder again.
	status_t Reload();

	// Whether only folders and fractal files are listed; applies from the
	// next reading.
	void SetFractalFilter(bool on) { fFractalFilter = on; }
	bool FractalFilter() const { return fFractalFilter; }
	// How many files the filter left out at the last reading.
	int32 CountFilteredOut() const { return fFilteredOut; }

	const std::string& Path() const { return fPath; }
	// The folder above this one; the root is its own parent.
	std::string ParentPath() const;
	// The full path of a name in this folder.
	std::string PathOf(const std::string& name) const;
	// The leaf name of the folder itself; empty for the root.
	std::string Leaf() const;

	int32 CountEntries() const { return (int32)fEntries.size(); }
	const PanelEntry& EntryAt(int32 index) const { return fEntries[index]; }
	// The index of the entry of that name, or -1.
	int32 IndexOf(const std::string& name) const;

	// Empty when the folder was read, otherwise a short explanation.
	const std::string& Note() const { return fNote; }

private:
	std::string fPath;
	std::vector<PanelEntry> fEntries;
	std::string fNote;
	bool fFractalFilter = false;
	int32 fFilteredOut = 0;
};

// Whether the name is that of a file that may hold a fractal: it ends in
// ".fr" or ".png", in any case.
bool PanelIsFractalName(const std::string& name);

// The start folder when none is given: $HOME, or the password database's
// home of the user, or the root.
std::string PanelHomePath();

// The path cleaned and made absolute against the working directory.
std::string PanelNormalPath(const std::string& path);

// The order of the list: folders before files, then names without regard to
// case, then (for names that differ only in case) by their bytes.
bool PanelEntryBefore(const PanelEntry& a, const PanelEntry& b);

#endif
