#ifndef DEEP_LOCATIONS_H
#define DEEP_LOCATIONS_H

// Deep places of the Mandelbrot set for the tests and the deep table: the
// nuclei of minibrots near i, each as the decimal texts of its real and
// imaginary parts, named after the pixel width at which the minibrot is
// about ten pixels across.

extern const char* const kMinibrot60[2];	// period 83
extern const char* const kMinibrot100[2];	// period 133
extern const char* const kMinibrot150[2];	// period 201
extern const char* const kMinibrot290[2];	// period 387

#endif
