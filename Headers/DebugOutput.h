#ifndef DEBUG_OUTPUT_H
#define DEBUG_OUTPUT_H

// The debug output, for any code on any thread: each overload posts one
// value to the application, which hands it to the debug window when there
// is one (CommonUtils.h holds the messages' codes and their text).

#include <Point.h>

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

#endif
