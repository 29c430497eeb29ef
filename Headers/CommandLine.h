#ifndef COMMAND_LINE_H
#define COMMAND_LINE_H

#include <cstdio>
#include <string>
#include <vector>

// What the command line asks before the application starts. Options come
// before a "--" that ends them: -h or --help prints the usage to `out`,
// --version the program's version; either ends the program with status 0.
// Any other option prints a short usage to `err` and ends it with status 2.
// Otherwise every other argument is a file to open, and each one that
// cannot be found is named on `err` ("wexla: NAME: No such file or
// directory"); the program starts all the same and opens the others.
// Returns true when the program is to end at once with *status.
bool HandleCommandLine(int argc, char** argv, FILE* out, FILE* err, int* status);

// The files the command line names, as absolute paths, once
// HandleCommandLine has let the program start: every argument but the "--"
// that ends the options.
std::vector<std::string> CommandLineFiles(int argc, char** argv);

#endif
