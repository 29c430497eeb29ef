#ifndef COMMON_UTILS_H
#define COMMON_UTILS_H

#include <Point.h>
#include <string>

class BMessage;

// Debug output: each overload posts one value to the application, which
// hands it to the debug window when there is one.
void Write(const char* theText);
void Write(long n);
void Write(short n);
void Write(char* theText, long n);
void Write(BPoint thePosn);
void Write(float x);
void Write(double x);
void Write(long long n);
void Write(bool p);

// The text that the debug window appends for one debug message; empty for a
// message that is not a debug message.
std::string DebugText(BMessage* theMessage);

#endif
