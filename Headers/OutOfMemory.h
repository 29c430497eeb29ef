#ifndef OUT_OF_MEMORY_H
#define OUT_OF_MEMORY_H

class CharBuffer;

// Tells the user that a fractal could not be made for lack of memory, and
// waits until the alert is dismissed.
void ShowOutOfMemoryAlert();

// Reads the fractals of the buffer's text into windows. Running out of memory
// while a fractal is made shows the out-of-memory alert instead of ending the
// program; the fractals read before it stay open.
void ReadFractalText(CharBuffer* theBuffer);

#endif
