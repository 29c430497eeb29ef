#ifndef COMMON_UTILS_H
#define COMMON_UTILS_H

#include <Point.h>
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

// Debug output: each overload posts one value to the application, which
// hands it to the debug window when there is one.
void Write(const char* theText);
void Write(long n);
// Kept, called by nothing: the values of the other kinds, for debugging by
// hand (Sources/kept/CommonUtilsKept.cpp).
void Write(short n);
void Write(char* theText, long n);
void Write(BPoint thePosn);
void Write(float x);
void Write(double x);
void Write(long long n);
void Write(bool p);

// Posts one debug message to the application; dropped while there is none.
void PostDebugMessage(BMessage* theMessage);

// The text that the debug window appends for one debug message; empty for a
// message that is not a debug message. It stands beside the window, in
// Sources/kept/DebugWindow.cpp.
std::string DebugText(BMessage* theMessage);

#endif
