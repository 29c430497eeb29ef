#ifndef COMMON_UTILS_H
#define COMMON_UTILS_H

// The debug output's messages: the Write overloads of DebugOutput.h, the
// codes of the messages they post, and the text the debug window shows for
// each.

#include <DebugOutput.h>

#include <string>

class BMessage;

// The debug messages, one for each kind of value; the application passes
// them on and the debug window shows them.
enum : uint32 {
	kMsgDebugText = 100001,
	kMsgDebugLong = 100002,
	kMsgDebugTextLong = 100003,
	kMsgDebugPoint = 100004,
	kMsgDebugFloat = 100005,
	kMsgDebugDouble = 100006,
	kMsgDebugLongLong = 100007,
	kMsgDebugBool = 100008
};

// Posts one debug message to the application; dropped while there is none.
void PostDebugMessage(BMessage* theMessage);

// The text that the debug window appends for one debug message; empty for a
// message that is not a debug message. It stands beside the window, in
// Sources/kept/DebugWindow.cpp.
std::string DebugText(BMessage* theMessage);

#endif
