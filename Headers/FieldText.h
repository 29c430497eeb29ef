#ifndef FIELD_TEXT_H
#define FIELD_TEXT_H

#include <string>

// Formats with the printf conventions into a string as long as the result,
// so that no field text is ever cut.
std::string FieldText(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
