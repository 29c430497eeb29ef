#include <TextFormat.h>

#include <cstdarg>
#include <cstdio>

std::string FormatText(const char* format, ...)
{
	char text[64];
	va_list args;
	va_start(args, format);
	int length = vsnprintf(text, sizeof(text), format, args);
	va_end(args);
	if (length < 0)
		return std::string();
	if ((size_t)length < sizeof(text))
		return std::string(text, length);
	std::string longText(length + 1, '\0');
	va_start(args, format);
	vsnprintf(&longText[0], longText.size(), format, args);
	va_end(args);
	longText.resize(length);
	return longText;
}
