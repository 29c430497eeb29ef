/*
 * Makes a uniquely named folder under /tmp and fills it by relative path. Copying is disabled
 * because the destructor deletes the folder, and a second owner would find it gone.
 */
#ifndef FILE_PANEL_TREE_H
#define FILE_PANEL_TREE_H

// A temporary folder tree for the file panel tests, removed again when the
// object goes.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class FilePanelTree {
public:
	FilePanelTree()
	{
		char pattern[] = "/tmp/panel-test-XXXXXX";
		fRoot = mkdtemp(pattern);
	}
	~FilePanelTree()
	{
		std::error_code ignored;
		// Gives the owner's rights on the root back first, since a folder without them could not
		// be emptied. The error code keeps the destructor from throwing.
		std::filesystem::permissions(fRoot, std::filesystem::perms::owner_all,
			std::filesystem::perm_options::add, ignored);
		std::filesystem::remove_all(fRoot, ignored);
	}
	FilePanelTree(const FilePanelTree&) = delete;
	FilePanelTree& operator=(const FilePanelTree&) = delete;

	const std::string& Root() const { return fRoot; }
	std::string Path(const std::string& relative) const { return fRoot + "/" + relative; }

	void Folder(const std::string& relative) const
	{
		std::filesystem::create_directories(Path(relative));
	}
	void File(const std::string& relative, const std::string& content = "x") const
	{
		std::ofstream(Path(relative)) << content;
	}
	std::string Content(const std::string& relative) const
	{
		std::ifstream in(Path(relative));
		return std::string(std::istreambuf_iterator<char>(in), {});
	}

private:
	std::string fRoot;
};

#endif
