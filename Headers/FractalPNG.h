#ifndef FRACTAL_PNG_H
#define FRACTAL_PNG_H

#include <SupportDefs.h>

#include <string>

class BFile;

// The keyword of the text chunk in which a picture that Wexla wrote carries
// the fractal's text.
extern const char kFractalTextKeyword[];

// The program's name and version, as pictures and messages give them.
extern const char kWexlaSoftware[];

// Whether the file begins with the PNG signature. Reads from the start of
// the file and leaves the position after what it read.
bool FractalPNGHasSignature(BFile* theFile);

// Reads the fractal text that a picture of ours carries, from the text
// chunks ahead of its image data, without decoding the image. B_OK with the
// text; B_BAD_TYPE when the file is not a PNG, B_NAME_NOT_FOUND when it
// carries no fractal text, B_BAD_DATA when it cannot be read as a PNG that
// far (a damaged chunk holding the text is dropped, and so not found). Only
// the first four text chunks are read, and none of more than a megabyte, as
// it stands or inflated: whatever the file, the reading takes a few
// megabytes at most.
status_t FractalPNGTextRead(BFile* theFile, std::string* theText);

#endif
