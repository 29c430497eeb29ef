#ifndef TEXT_FORMAT_H
#define TEXT_FORMAT_H

#include <string>

// printf into a string as long as the text needs: nothing is ever cut.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
