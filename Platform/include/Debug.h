#ifndef _DEBUG_H
#define _DEBUG_H

// Prints the message to standard error and aborts the process.
[[noreturn]] void debugger(const char* message);

#endif
