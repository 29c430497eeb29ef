/*
 * Checks the messages built for a panel's choice, and the rule for save names, without a window or
 * looper. An open reply carries one ref per chosen name; a save reply carries the folder as a ref
 * plus the name as text. Both start from the caller's message when there is one and from a default
 * code otherwise.
 */
#include "interface/FilePanelReply.h"

#include <FilePanel.h>

#include <gtest/gtest.h>

// This stays outside the unnamed namespace because GoogleTest finds PrintTo through the namespace
// of entry_ref, which is the global one.
void PrintTo(const entry_ref& ref, std::ostream* out)
{
	*out << '{' << ref.directory << ", " << ref.name << '}';
}

namespace {

std::vector<entry_ref> Refs(const BMessage& message, const char* field)
{
	std::vector<entry_ref> refs;
	entry_ref ref;
	for (int32 i = 0; message.FindRef(field, i, &ref) == B_OK; i++)
		refs.push_back(ref);
	return refs;
}

} // namespace

TEST(PanelReply, OpenWithoutMessageSendsRefsReceivedWithOneRefPerName)
{
	BMessage reply = PanelOpenReply(nullptr, "/tmp/tree", {"c.fr", "a.fr", "b.fr"});
	EXPECT_EQ(B_REFS_RECEIVED, reply.what);
	type_code type = 0;
	int32 count = 0;
	ASSERT_EQ(B_OK, reply.GetInfo("refs", &type, &count));
	EXPECT_EQ(B_REF_TYPE, type);
	EXPECT_EQ(3, count);
	// The refs keep the order in which the names were given; they are not sorted.
	EXPECT_EQ((std::vector<entry_ref>{entry_ref("/tmp/tree", "c.fr"), entry_ref("/tmp/tree", "a.fr"),
		entry_ref("/tmp/tree", "b.fr")}), Refs(reply, "refs"));
}

TEST(PanelReply, OpenKeepsTheFieldsOfTheSetMessageAndLeavesItAlone)
{
	BMessage set(B_REFS_RECEIVED);
	set.AddInt32("command", 102);
	BMessage reply = PanelOpenReply(&set, "/", {"x"});
	int32 command = 0;
	EXPECT_EQ(B_OK, reply.FindInt32("command", &command));
	EXPECT_EQ(102, command);
	EXPECT_EQ((std::vector<entry_ref>{entry_ref("/", "x")}), Refs(reply, "refs"));
	// The reply is a copy, so refs do not pile up in the set message from one choice to the next.
	EXPECT_FALSE(set.HasData("refs", B_REF_TYPE));
}

TEST(PanelReply, SaveSendsTheFolderAsItsOwnRefAndTheName)
{
	BMessage set('SAVE');
	BMessage reply = PanelSaveReply(&set, "/tmp/tree/sub", "spiral.fr");
	EXPECT_EQ((uint32)'SAVE', reply.what);
	EXPECT_EQ((std::vector<entry_ref>{entry_ref("/tmp/tree", "sub")}), Refs(reply, "directory"));
	const char* name = nullptr;
	ASSERT_EQ(B_OK, reply.FindString("name", &name));
	EXPECT_STREQ("spiral.fr", name);
	EXPECT_FALSE(set.HasData("name", B_STRING_TYPE));

	EXPECT_EQ(B_SAVE_REQUESTED, PanelSaveReply(nullptr, "/tmp", "a").what);
}

TEST(PanelReply, FolderRefs)
{
	// A folder's ref is its parent plus its leaf. The root has no leaf, so it is named "." inside
	// itself.
	struct Case {
		const char* folder;
		const char* directory;
		const char* name;
	} cases[] = {
		{"/tmp/tree/sub", "/tmp/tree", "sub"},
		{"/tmp", "/", "tmp"},
		{"/", "/", "."},
	};
	for (const Case& c : cases) {
		entry_ref ref = PanelFolderRef(c.folder);
		EXPECT_EQ(c.directory, ref.directory) << c.folder;
		EXPECT_EQ(c.name, ref.name) << c.folder;
	}
}

TEST(PanelReply, SaveNamesMustBeNonEmptyAndStayInTheFolder)
{
	// Only emptiness and a slash count: a lone space passes, and so does "..fr", whose dots are
	// part of an ordinary name.
	struct Case {
		const char* name;
		panel_name_check expected;
	} cases[] = {
		{"spiral.fr", PANEL_NAME_OK},
		{" ", PANEL_NAME_OK},
		{"..fr", PANEL_NAME_OK},
		{"", PANEL_NAME_EMPTY},
		{"a/b", PANEL_NAME_HAS_SLASH},
		{"/", PANEL_NAME_HAS_SLASH},
		{"../x", PANEL_NAME_HAS_SLASH},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.expected, PanelCheckSaveName(c.name)) << '"' << c.name << '"';
}
