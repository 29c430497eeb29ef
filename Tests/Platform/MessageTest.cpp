/*
 * Exercises BMessage as a container of named, typed fields that can each hold several values. The
 * tests fill messages on the stack and read them back by name, index and type, checking the status
 * code and often the output variable as well, so no looper or window takes part. Several of them
 * change or destroy the source after a value went in or a message was copied, which shows that
 * strings, raw bytes and nested messages are held as separate copies.
 */
#include <Entry.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Message, TypedFieldsRoundTrip)
{
	BMessage message('TEST');
	entry_ref ref("/tmp/dir", "file.fr");
	ASSERT_EQ(message.AddString("s", "text"), B_OK);
	ASSERT_EQ(message.AddInt32("i", -7), B_OK);
	// 1LL << 40 does not fit in 32 bits, so a field cut down to int32 would fail the comparison
	// below.
	ASSERT_EQ(message.AddInt64("l", 1LL << 40), B_OK);
	ASSERT_EQ(message.AddFloat("f", 2.5f), B_OK);
	// 0.1 has different nearest values as float and as double, so a detour through float would
	// break the exact comparison.
	ASSERT_EQ(message.AddDouble("d", 0.1), B_OK);
	ASSERT_EQ(message.AddBool("b", true), B_OK);
	ASSERT_EQ(message.AddPoint("p", BPoint(1.5f, -2)), B_OK);
	ASSERT_EQ(message.AddRect("r", BRect(1, 2, 3, 4)), B_OK);
	ASSERT_EQ(message.AddRef("refs", &ref), B_OK);

	const char* s;
	int32 i;
	int64 l;
	float f;
	double d;
	bool b;
	BPoint p;
	BRect r;
	entry_ref found;
	ASSERT_EQ(message.FindString("s", &s), B_OK);
	EXPECT_STREQ(s, "text");
	ASSERT_EQ(message.FindInt32("i", &i), B_OK);
	EXPECT_EQ(i, -7);
	ASSERT_EQ(message.FindInt64("l", &l), B_OK);
	EXPECT_EQ(l, 1LL << 40);
	ASSERT_EQ(message.FindFloat("f", &f), B_OK);
	EXPECT_EQ(f, 2.5f);
	ASSERT_EQ(message.FindDouble("d", &d), B_OK);
	EXPECT_EQ(d, 0.1);
	ASSERT_EQ(message.FindBool("b", &b), B_OK);
	EXPECT_TRUE(b);
	ASSERT_EQ(message.FindPoint("p", &p), B_OK);
	EXPECT_EQ(p, BPoint(1.5f, -2));
	ASSERT_EQ(message.FindRect("r", &r), B_OK);
	EXPECT_EQ(r.left, 1);
	EXPECT_EQ(r.bottom, 4);
	ASSERT_EQ(message.FindRef("refs", &found), B_OK);
	EXPECT_EQ(found, ref);
	EXPECT_EQ(message.what, (uint32)'TEST');
	// Nine fields went in under nine different names. The int64 field has a type code of its own,
	// so only "i" counts as B_INT32_TYPE.
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 9);
	EXPECT_EQ(message.CountNames(B_INT32_TYPE), 1);
}

TEST(Message, FindFailuresLeaveOutputAlone)
{
	BMessage message;
	message.AddInt32("n", 5);
	message.AddInt32("n", 6);

	// "n" holds two values, so its valid indexes are 0 and 1, and 2 is the first one past the end.
	struct Case {
		const char* name;
		int32 index;
		status_t expected;
	} cases[] = {
		{"missing", 0, B_NAME_NOT_FOUND},
		{"n", 2, B_BAD_INDEX},
		{"n", -1, B_BAD_INDEX},
	};
	for (const Case& c : cases) {
		// 99 is neither a stored value nor zero, so a finder that writes before it fails would
		// show.
		int32 value = 99;
		EXPECT_EQ(message.FindInt32(c.name, c.index, &value), c.expected) << c.name << c.index;
		EXPECT_EQ(value, 99);
	}
	int32 value = 0;
	EXPECT_EQ(message.FindInt32("n", 1, &value), B_OK);
	EXPECT_EQ(value, 6);

	// The name exists here but holds int32 values. Finders do not convert, not even from int32 to
	// double.
	double d = 3;
	EXPECT_EQ(message.FindDouble("n", &d), B_BAD_TYPE);
	EXPECT_EQ(d, 3);
	const char* s = "keep";
	EXPECT_EQ(message.FindString("n", &s), B_BAD_TYPE);
	EXPECT_STREQ(s, "keep");
	entry_ref ref("/a", "b");
	EXPECT_EQ(message.FindRef("n", &ref), B_BAD_TYPE);
	EXPECT_EQ(ref, entry_ref("/a", "b"));
}

TEST(Message, AddingAnotherTypeUnderAUsedNameFails)
{
	BMessage message;
	ASSERT_EQ(message.AddInt32("x", 1), B_OK);
	EXPECT_EQ(message.AddString("x", "one"), B_BAD_TYPE);
	type_code type;
	int32 count;
	ASSERT_EQ(message.GetInfo("x", &type, &count), B_OK);
	EXPECT_EQ(type, B_INT32_TYPE);
	EXPECT_EQ(count, 1);
	EXPECT_EQ(message.GetInfo("y", &type, &count), B_NAME_NOT_FOUND);
}

TEST(Message, StringsStayValidWhileTheFieldGrows)
{
	BMessage message;
	message.AddString("refs", "first");
	// This pointer refers to memory held by the message. A hundred further values must neither
	// move nor free those bytes.
	const char* first;
	ASSERT_EQ(message.FindString("refs", &first), B_OK);
	for (int i = 0; i < 100; i++)
		message.AddString("refs", std::to_string(i).c_str());
	EXPECT_STREQ(first, "first");
	const char* last;
	// Index 0 is "first", so the loop's number i sits at index i + 1 and index 100 holds "99".
	ASSERT_EQ(message.FindString("refs", 100, &last), B_OK);
	EXPECT_STREQ(last, "99");
}

TEST(Message, RawDataIsCopiedIn)
{
	BMessage message;
	char text[] = "Mandelbrot";
	ASSERT_EQ(message.AddData("text/plain", B_MIME_TYPE, text, 10), B_OK);
	// Overwrites the caller's buffer, so a message that kept only the pointer would return x
	// characters.
	std::memset(text, 'x', sizeof(text));

	const void* data;
	ssize_t size;
	ASSERT_EQ(message.FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
	ASSERT_EQ(size, 10);
	// The ten bytes were stored without a terminating zero, so the string has to be built from
	// pointer and size.
	EXPECT_EQ(std::string(static_cast<const char*>(data), size), "Mandelbrot");
	EXPECT_TRUE(message.HasData("text/plain", B_MIME_TYPE));
	EXPECT_TRUE(message.HasData("text/plain", B_ANY_TYPE));
	EXPECT_FALSE(message.HasData("text/plain", B_STRING_TYPE));
	EXPECT_EQ(message.FindData("text/plain", B_STRING_TYPE, &data, &size), B_BAD_TYPE);
	EXPECT_EQ(message.AddData("bad", B_RAW_TYPE, text, -1), B_BAD_VALUE);
}

TEST(Message, MalformedRawStringsAndRefsAreNotHandedOut)
{
	BMessage message;
	// Three bytes leave out the terminating zero. FindString hands out a bare pointer without a
	// length, so a caller would read past the end of such a value.
	message.AddData("name", B_STRING_TYPE, "abc", 3);
	const char* string = nullptr;
	EXPECT_EQ(message.FindString("name", &string), B_BAD_DATA);
	EXPECT_EQ(string, nullptr);
	message.AddData("ref", B_REF_TYPE, "no-separator", 12);
	entry_ref ref;
	EXPECT_EQ(message.FindRef("ref", &ref), B_BAD_DATA);
	// Four bytes include the terminating zero. This becomes the value at index 1, readable
	// although the malformed one stays at index 0.
	message.AddData("name", B_STRING_TYPE, "abc", 4);
	EXPECT_EQ(message.FindString("name", 1, &string), B_OK);
	EXPECT_STREQ(string, "abc");
}

TEST(Message, CopiesAreDeep)
{
	BMessage inner(7);
	inner.AddString("name", "inner");
	BMessage outer(8);
	outer.AddMessage("child", &inner);
	outer.AddInt32("n", 1);
	// Added after inner was put into outer, so the nested copy must still count one "name".
	inner.AddString("name", "added later");

	BMessage copy(outer);
	// Each source is changed only after it was copied: outer loses "n" after the copy, and copy is
	// emptied after the assignment. Shared storage would make "n" vanish from assigned.
	outer.RemoveName("n");
	BMessage assigned;
	assigned = copy;
	copy.MakeEmpty();
	EXPECT_TRUE(copy.IsEmpty());

	int32 n;
	EXPECT_EQ(assigned.FindInt32("n", &n), B_OK);
	EXPECT_EQ(outer.FindInt32("n", &n), B_NAME_NOT_FOUND);
	BMessage child;
	ASSERT_EQ(assigned.FindMessage("child", &child), B_OK);
	EXPECT_EQ(child.what, 7u);
	type_code type;
	int32 count;
	ASSERT_EQ(child.GetInfo("name", &type, &count), B_OK);
	EXPECT_EQ(count, 1);
	EXPECT_EQ(assigned.what, 8u);
}

TEST(Message, RemoveNameAndEmpty)
{
	BMessage message;
	EXPECT_TRUE(message.IsEmpty());
	message.AddBool("a", false);
	message.AddBool("b", true);
	EXPECT_EQ(message.RemoveName("a"), B_OK);
	EXPECT_EQ(message.RemoveName("a"), B_NAME_NOT_FOUND);
	EXPECT_EQ(message.CountNames(B_BOOL_TYPE), 1);
	message.MakeEmpty();
	EXPECT_TRUE(message.IsEmpty());
}
