#include <FieldText.h>

#include <cstdarg>
#include <cstdio>

std::string FieldText(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	va_list again;
	va_copy(again, args);
	int length = vsnprintf(nullptr, 0, format, args);
	va_end(args);
	std::string text(length > 0 ? length : 0, '\0');
	if (length > 0)
		vsnprintf(&text[0], length + 1, format, again);
	va_end(again);
	return text;
}
