/*
 * Checks PanelDirectory against real files: the listing tests build a temporary tree, point the
 * directory at it with SetTo and compare entries, status and note. The entries are a snapshot
 * taken by SetTo or Reload, so a change to the tree shows only after another read. The later tests
 * cover path text: normalising, climbing to the parent, the working directory and HOME. Those last
 * two belong to the whole process, so the tests put them back.
 */
#include "interface/FilePanelDirectory.h"
#include "FilePanelTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::vector<std::string> Listing(const PanelDirectory& dir)
{
	std::vector<std::string> names;
	for (int32 i = 0; i < dir.CountEntries(); i++) {
		const PanelEntry& entry = dir.EntryAt(i);
		names.push_back(entry.isDirectory ? entry.name + "/" : entry.name);
	}
	return names;
}

} // namespace

TEST(PanelDirectory, ListsFoldersFirstThenFilesByNameWithoutHiddenEntries)
{
	FilePanelTree tree;
	tree.File("b.fr");
	tree.File("A.fr");
	tree.File("a.fr");
	tree.File("c");
	tree.Folder("zeta");
	tree.Folder("Alpha");
	tree.Folder(".config");
	tree.File(".hidden");
	// The link to a folder lists as a folder and the dangling one as a file, so the kind follows
	// the link and a missing target does not drop the entry.
	std::filesystem::create_directory_symlink(tree.Path("zeta"), tree.Path("link"));
	std::filesystem::create_symlink(tree.Path("missing"), tree.Path("dangling"));

	PanelDirectory dir;
	EXPECT_EQ(B_OK, dir.SetTo(tree.Root()));
	EXPECT_EQ((std::vector<std::string>{"Alpha/", "link/", "zeta/", "A.fr", "a.fr", "b.fr", "c",
		"dangling"}), Listing(dir));
	EXPECT_EQ("", dir.Note());
	// The index runs over folders and files together: three folders take 0 to 2, A.fr is 3 and
	// a.fr is 4, so the lookup minds case.
	EXPECT_EQ(4, dir.IndexOf("a.fr"));
	EXPECT_EQ(-1, dir.IndexOf("missing"));
}

TEST(PanelDirectory, EmptyFolderHasNoEntriesAndNoNote)
{
	FilePanelTree tree;
	PanelDirectory dir;
	EXPECT_EQ(B_OK, dir.SetTo(tree.Root()));
	EXPECT_EQ(0, dir.CountEntries());
	EXPECT_EQ("", dir.Note());
}

TEST(PanelDirectory, UnreadableFoldersGiveAnEmptyListAndANote)
{
	FilePanelTree tree;
	tree.File("plain");
	tree.Folder("full");
	tree.File("full/inside");

	PanelDirectory dir;
	// A folder with an entry is read first, so that the zero count after the failure proves the
	// old entries were dropped.
	ASSERT_EQ(B_OK, dir.SetTo(tree.Path("full")));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, dir.SetTo(tree.Path("gone")));
	EXPECT_EQ(0, dir.CountEntries());
	EXPECT_EQ(tree.Path("gone"), dir.Path());
	EXPECT_NE("", dir.Note());

	ASSERT_EQ(B_OK, dir.SetTo(tree.Path("full")));
	EXPECT_EQ(B_NOT_A_DIRECTORY, dir.SetTo(tree.Path("plain")));
	EXPECT_EQ(0, dir.CountEntries());
	EXPECT_NE("", dir.Note());

	// Reading it again once it exists clears the note.
	tree.Folder("gone");
	dir.SetTo(tree.Path("gone"));
	EXPECT_EQ("", dir.Note());
}

TEST(PanelDirectory, FolderWithoutReadPermissionGivesANote)
{
	FilePanelTree tree;
	tree.Folder("locked");
	tree.File("locked/secret");
	// The file must go in before this, since the folder takes none afterwards.
	std::filesystem::permissions(tree.Path("locked"), std::filesystem::perms::none);
	if (access(tree.Path("locked").c_str(), R_OK) == 0)
		GTEST_SKIP() << "permissions do not apply to this user";

	PanelDirectory dir;
	EXPECT_EQ(B_PERMISSION_DENIED, dir.SetTo(tree.Path("locked")));
	EXPECT_EQ(0, dir.CountEntries());
	EXPECT_NE("", dir.Note());
}

TEST(PanelDirectory, ReloadSeesChanges)
{
	FilePanelTree tree;
	PanelDirectory dir;
	dir.SetTo(tree.Root());
	tree.File("new.fr");
	EXPECT_EQ(0, dir.CountEntries());
	dir.Reload();
	EXPECT_EQ((std::vector<std::string>{"new.fr"}), Listing(dir));
}

TEST(PanelDirectory, PathsAreCleanedAndClimbToTheRoot)
{
	// The root is its own parent and has an empty leaf. In the fourth case the doubled slashes and
	// the dot vanish and ".." takes back "lib", leaving /usr/share.
	struct Case {
		const char* given;
		const char* path;
		const char* parent;
		const char* leaf;
	} cases[] = {
		{"/", "/", "/", ""},
		{"/usr", "/usr", "/", "usr"},
		{"/usr/lib/", "/usr/lib", "/usr", "lib"},
		{"//usr//./lib/../share", "/usr/share", "/usr", "share"},
		{"/..", "/", "/", ""},
	};
	for (const Case& c : cases) {
		PanelDirectory dir;
		dir.SetTo(c.given);
		EXPECT_EQ(c.path, dir.Path()) << c.given;
		EXPECT_EQ(c.parent, dir.ParentPath()) << c.given;
		EXPECT_EQ(c.leaf, dir.Leaf()) << c.given;
	}
	PanelDirectory root;
	root.SetTo("/");
	EXPECT_EQ("/etc", root.PathOf("etc"));
}

TEST(PanelDirectory, RelativePathsStartAtTheWorkingDirectory)
{
	FilePanelTree tree;
	tree.Folder("sub");
	char* saved = getcwd(nullptr, 0);
	ASSERT_EQ(0, chdir(tree.Root().c_str()));
	std::string normal = PanelNormalPath("sub");
	ASSERT_EQ(0, chdir(saved));
	free(saved);
	EXPECT_EQ(std::filesystem::canonical(tree.Path("sub")).string(), normal);
}

TEST(PanelDirectory, HomeComesFromTheEnvironment)
{
	const char* saved = getenv("HOME");
	// The value is copied because setenv may invalidate the pointer getenv returned.
	std::string keep = saved != nullptr ? saved : "";
	setenv("HOME", "/tmp/somewhere/", 1);
	EXPECT_EQ("/tmp/somewhere", PanelHomePath());
	unsetenv("HOME");
	EXPECT_FALSE(PanelHomePath().empty());
	if (saved != nullptr)
		setenv("HOME", keep.c_str(), 1);
}
