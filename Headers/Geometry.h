#ifndef GEOMETRY_H
#define GEOMETRY_H

// A complex number as a plain record; the operations are the free functions
// below, which take operands and result by pointer, the result last. Every
// function reads all its operands before it writes the result, so the result
// may be one of the operands.
struct Complex {
	double real;
	double imag;
};

void ComplexSet(Complex* C, double x, double y);
void ComplexAdd(Complex* A, Complex* B, Complex* C);
void ComplexMultiply(Complex* A, Complex* B, Complex* C);
void ComplexDivide(Complex* A, Complex* B, Complex* C);
// The square of the modulus.
double ComplexModulus(Complex* A);
void ComplexExp(Complex* A, Complex* B);
void ComplexSin(Complex* A, Complex* B);
void ComplexCos(Complex* A, Complex* B);
void ComplexTan(Complex* A, Complex* B);
// Kept, called by nothing: the rest of the library, tested with it and
// defined last in Complex.cpp, where ComplexInverse shares ComplexDivide's
// guard.
void ComplexSubtract(Complex* A, Complex* B, Complex* C);
void ComplexInverse(Complex* A, Complex* B);
void ComplexLog(Complex* A, Complex* B);
void ComplexScale(Complex* A, Complex* B, double alpha);
void ComplexSqrt(Complex* A, Complex* B);
void ComplexCbrt(Complex* A, Complex* B);

#endif
