// Messages: a code and an ordered list of named fields, each of one type
// and holding one or more items. Every item keeps its own copy of its bytes;
// a nested message is kept as a message object of its own. Strings are kept
// with their terminator so that FindString can hand out a pointer into the
// item, which stays valid until the field is removed or the message emptied.
// An entry_ref is kept as its directory and its name, each terminated.

#include <Message.h>

#include <Entry.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Keeps a message's data in layers: Fields lists the Field records in the order their names were
// first added, and a Field lists its Items. The Add methods turn their argument into an Item and
// pass it to Fields::Add, which finds or makes the field. The Find methods look the item up
// through Fields::Find and hand out a copy or a pointer. A nested message sits in Item::message
// and leaves bytes empty. Copying a message copies these layers down to the nested messages.
struct Item {
	std::vector<char> bytes;
	std::unique_ptr<BMessage> message;

	Item() = default;
	// Written by hand because a unique_ptr cannot be copied; the nested message is duplicated,
	// which repeats this for its own items.
	Item(const Item& other)
		: bytes(other.bytes),
		  message(other.message ? std::make_unique<BMessage>(*other.message) : nullptr)
	{
	}
	// Moving hands over the heap block of bytes instead of copying it. A growing vector therefore
	// leaves the data where it was, and pointers from FindData and FindString survive further
	// additions.
	Item(Item&&) = default;
	Item& operator=(const Item& other)
	{
		// The copy is completed first, so a failed allocation leaves this item unchanged.
		Item copy(other);
		bytes = std::move(copy.bytes);
		message = std::move(copy.message);
		return *this;
	}
	Item& operator=(Item&&) = default;
};

// The type is set by the first item added; a later item of another type is refused with
// B_BAD_TYPE. Names are unique in the list, since FieldFor makes a field only after a search has
// failed.
struct Field {
	std::string name;
	type_code type;
	std::vector<Item> items;
};

}

struct BMessage::Fields {
	std::vector<Field> list;

	// A linear search. The name must not be null, which callers check first; the pointer returned
	// holds only until the list changes.
	Field* Named(const char* name)
	{
		for (Field& field : list) {
			if (field.name == name)
				return &field;
		}
		return nullptr;
	}
	const Field* Named(const char* name) const
	{
		// The cast only lets both versions share one search, which modifies nothing.
		return const_cast<Fields*>(this)->Named(name);
	}

	// The field to append an item of that type to, made when missing.
	status_t FieldFor(const char* name, type_code type, Field** result)
	{
		if (name == nullptr)
			return B_BAD_VALUE;
		Field* field = Named(name);
		if (field == nullptr) {
			list.push_back(Field{name, type, {}});
			// Taken after push_back, which may have moved the fields to new storage.
			field = &list.back();
		} else if (field->type != type) {
			return B_BAD_TYPE;
		}
		*result = field;
		return B_OK;
	}

	// The item is taken by value and simply discarded when the field refuses it.
	status_t Add(const char* name, type_code type, Item item)
	{
		Field* field;
		status_t status = FieldFor(name, type, &field);
		if (status != B_OK)
			return status;
		field->items.push_back(std::move(item));
		return B_OK;
	}

	// The checks run in a fixed order: name, type, then index. On failure *result is not written,
	// so callers must look at the status before the item. B_ANY_TYPE accepts a field of whatever
	// type.
	status_t Find(const char* name, type_code type, int32 index, const Item** result) const
	{
		if (name == nullptr)
			return B_BAD_VALUE;
		const Field* field = Named(name);
		if (field == nullptr)
			return B_NAME_NOT_FOUND;
		if (type != B_ANY_TYPE && field->type != type)
			return B_BAD_TYPE;
		// With two items, indexes 0 and 1 pass while 2 and -1 give B_BAD_INDEX.
		if (index < 0 || (size_t)index >= field->items.size())
			return B_BAD_INDEX;
		*result = &field->items[index];
		return B_OK;
	}
};

namespace {

Item BytesItem(const void* data, size_t size)
{
	Item item;
	const char* bytes = static_cast<const char*>(data);
	item.bytes.assign(bytes, bytes + size);
	return item;
}

// Takes the status of the preceding Find so that the typed finders can end in one call; the status
// is tested before the item, which is null after a failure.
template<typename T>
status_t CopyValue(status_t found, const Item* item, T* value)
{
	if (found != B_OK)
		return found;
	// AddData accepts any size for any type, so an int32 field may hold a 3-byte item; copying
	// sizeof(T) from it would read past its end.
	if (item->bytes.size() != sizeof(T))
		return B_BAD_DATA;
	// A null value is allowed and makes the call a mere test that a well-sized item exists.
	if (value != nullptr)
		std::memcpy(value, item->bytes.data(), sizeof(T));
	return B_OK;
}

}

BMessage::BMessage()
	: BMessage(0)
{
}

// Both this constructor and the copying one allocate Fields, so the methods use fFields without a
// null test.
BMessage::BMessage(uint32 what)
	: what(what),
	  fFields(std::make_unique<Fields>())
{
}

BMessage::BMessage(const BMessage& other)
	: what(other.what),
	  fFields(std::make_unique<Fields>(*other.fFields))
{
}

BMessage& BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		// Copied before the old fields are freed, because other may be a message nested inside
		// this one and would vanish with them.
		auto copy = std::make_unique<Fields>(*other.fFields);
		what = other.what;
		fFields = std::move(copy);
	}
	return *this;
}

// Defined here, where Fields is a complete type, as the unique_ptr needs in order to delete it.
BMessage::~BMessage() = default;

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	const Field* field = fFields->Named(name);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (typeFound != nullptr)
		*typeFound = field->type;
	if (countFound != nullptr)
		*countFound = (int32)field->items.size();
	return B_OK;
}

// Counts fields, not items: a name with three items adds one.
int32 BMessage::CountNames(type_code type) const
{
	int32 count = 0;
	for (const Field& field : fFields->list) {
		if (type == B_ANY_TYPE || field.type == type)
			count++;
	}
	return count;
}

bool BMessage::IsEmpty() const
{
	return fFields->list.empty();
}

// Only the fields go; the what code stays.
status_t BMessage::MakeEmpty()
{
	fFields->list.clear();
	return B_OK;
}

// Does not look at the item's size, so a finder may still answer B_BAD_DATA where this is true.
bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
	const Item* item;
	return fFields->Find(name, type, index, &item) == B_OK;
}

status_t BMessage::RemoveName(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	auto& list = fFields->list;
	for (auto field = list.begin(); field != list.end(); ++field) {
		if (field->name == name) {
			// Returns at once, since erase invalidates the iterator and no second field can have
			// this name.
			list.erase(field);
			return B_OK;
		}
	}
	return B_NAME_NOT_FOUND;
}

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
	bool, int32)
{
	// Negative sizes are refused before the cast to size_t would make them huge. Null data with
	// size 0 passes and yields an empty item.
	if (numBytes < 0 || (data == nullptr && numBytes > 0))
		return B_BAD_VALUE;
	return fFields->Add(name, type, BytesItem(data, (size_t)numBytes));
}

status_t BMessage::AddString(const char* name, const char* string)
{
	if (string == nullptr)
		return B_BAD_VALUE;
	// The terminator is counted: "abc" is stored as 4 bytes, and FindData reports 4.
	return fFields->Add(name, B_STRING_TYPE, BytesItem(string, std::strlen(string) + 1));
}

status_t BMessage::AddInt32(const char* name, int32 value)
{
	// The value is stored as its bytes in memory, and CopyValue later expects exactly this size.
	return fFields->Add(name, B_INT32_TYPE, BytesItem(&value, sizeof(value)));
}

status_t BMessage::AddInt64(const char* name, int64 value)
{
	return fFields->Add(name, B_INT64_TYPE, BytesItem(&value, sizeof(value)));
}

status_t BMessage::AddFloat(const char* name, float value)
{
	return fFields->Add(name, B_FLOAT_TYPE, BytesItem(&value, sizeof(value)));
}

status_t BMessage::AddDouble(const char* name, double value)
{
	return fFields->Add(name, B_DOUBLE_TYPE, BytesItem(&value, sizeof(value)));
}

status_t BMessage::AddBool(const char* name, bool value)
{
	return fFields->Add(name, B_BOOL_TYPE, BytesItem(&value, sizeof(value)));
}

status_t BMessage::AddPoint(const char* name, BPoint point)
{
	return fFields->Add(name, B_POINT_TYPE, BytesItem(&point, sizeof(point)));
}

status_t BMessage::AddRect(const char* name, BRect rect)
{
	return fFields->Add(name, B_RECT_TYPE, BytesItem(&rect, sizeof(rect)));
}

status_t BMessage::AddRef(const char* name, const entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	// Directory "/tmp" and name "a" become 4 + 1 + 1 + 1 = 7 bytes, with the name starting at
	// offset 5.
	Item item;
	item.bytes.assign(ref->directory.begin(), ref->directory.end());
	item.bytes.push_back('\0');
	item.bytes.insert(item.bytes.end(), ref->name.begin(), ref->name.end());
	item.bytes.push_back('\0');
	return fFields->Add(name, B_REF_TYPE, std::move(item));
}

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	Item item;
	// Copied before the field is touched, so a message can even be added to itself; later changes
	// to the original do not reach the copy.
	item.message = std::make_unique<BMessage>(*message);
	return fFields->Add(name, B_MESSAGE_TYPE, std::move(item));
}

status_t BMessage::FindData(const char* name, type_code type, const void** data,
	ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

status_t BMessage::FindData(const char* name, type_code type, int32 index, const void** data,
	ssize_t* numBytes) const
{
	const Item* item;
	status_t status = fFields->Find(name, type, index, &item);
	if (status != B_OK)
		return status;
	// Points into the item, not to a copy. An item made by AddMessage has no bytes and is reported
	// with size 0.
	if (data != nullptr)
		*data = item->bytes.data();
	if (numBytes != nullptr)
		*numBytes = (ssize_t)item->bytes.size();
	return B_OK;
}

status_t BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, const char** string) const
{
	const Item* item;
	status_t status = fFields->Find(name, B_STRING_TYPE, index, &item);
	if (status != B_OK)
		return status;
	// A string added as raw data may lack its terminator.
	if (item->bytes.empty() || item->bytes.back() != '\0')
		return B_BAD_DATA;
	if (string != nullptr)
		*string = item->bytes.data();
	return B_OK;
}

status_t BMessage::FindInt32(const char* name, int32* value) const
{
	return FindInt32(name, 0, value);
}

status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const
{
	// Starts as null because it is passed to CopyValue even when Find fails and leaves it unset.
	const Item* item = nullptr;
	status_t found = fFields->Find(name, B_INT32_TYPE, index, &item);
	return CopyValue(found, item, value);
}

status_t BMessage::FindInt64(const char* name, int64* value) const
{
	return FindInt64(name, 0, value);
}

status_t BMessage::FindInt64(const char* name, int32 index, int64* value) const
{
	const Item* item = nullptr;
	status_t found = fFields->Find(name, B_INT64_TYPE, index, &item);
	return CopyValue(found, item, value);
}

status_t BMessage::FindFloat(const char* name, float* value) const
{
	return FindFloat(name, 0, value);
}

status_t BMessage::FindFloat(const char* name, int32 index, float* value) const
{
	const Item* item = nullptr;
	status_t found = fFields->Find(name, B_FLOAT_TYPE, index, &item);
	return CopyValue(found, item, value);
}

status_t BMessage::FindDouble(const char* name, double* value) const
{
	return FindDouble(name, 0, value);
}

status_t BMessage::FindDouble(const char* name, int32 index, double* value) const
{
	const Item* item = nullptr;
	status_t found = fFields->Find(name, B_DOUBLE_TYPE, index, &item);
	return CopyValue(found, item, value);
}

status_t BMessage::FindBool(const char* name, bool* value) const
{
	return FindBool(name, 0, value);
}

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const
{
	const Item* item = nullptr;
	status_t found = fFields->Find(name, B_BOOL_TYPE, index, &item);
	return CopyValue(found, item, value);
}

status_t BMessage::FindPoint(const char* name, BPoint* point) const
{
	return FindPoint(name, 0, point);
}

status_t BMessage::FindPoint(const char* name, int32 index, BPoint* point) const
{
	const Item* item = nullptr;
	status_t found = fFields->Find(name, B_POINT_TYPE, index, &item);
	return CopyValue(found, item, point);
}

status_t BMessage::FindRect(const char* name, BRect* rect) const
{
	return FindRect(name, 0, rect);
}

status_t BMessage::FindRect(const char* name, int32 index, BRect* rect) const
{
	const Item* item = nullptr;
	status_t found = fFields->Find(name, B_RECT_TYPE, index, &item);
	return CopyValue(found, item, rect);
}

status_t BMessage::FindRef(const char* name, entry_ref* ref) const
{
	return FindRef(name, 0, ref);
}

status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
	const Item* item;
	status_t status = fFields->Find(name, B_REF_TYPE, index, &item);
	if (status != B_OK)
		return status;
	// Directory and name, each terminated: anything else is not a ref.
	const std::vector<char>& bytes = item->bytes;
	const char* directory = bytes.data();
	size_t directoryLength = strnlen(directory, bytes.size());
	// For "/tmp" and "a" the length is 4 and 5 < 7 passes; a lone "/tmp" with its terminator has 5
	// bytes and fails. Empty bytes fail the first test, so back() is not reached.
	if (directoryLength + 1 >= bytes.size() || bytes.back() != '\0')
		return B_BAD_DATA;
	if (ref != nullptr) {
		// Each assignment stops at a terminator, and the check above ensures both are within the
		// item.
		ref->directory = directory;
		ref->name = directory + directoryLength + 1;
	}
	return B_OK;
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}

status_t BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	const Item* item;
	status_t status = fFields->Find(name, B_MESSAGE_TYPE, index, &item);
	if (status != B_OK)
		return status;
	// Data added through AddData under B_MESSAGE_TYPE has bytes but no message object.
	if (!item->message)
		return B_BAD_DATA;
	// Replaces the caller's code and fields with a copy, which stays valid when this message
	// changes.
	if (message != nullptr)
		*message = *item->message;
	return B_OK;
}
