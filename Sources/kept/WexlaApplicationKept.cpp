// The application's random generator, which nothing in the program draws
// from: the minimal standard multiplicative congruential generator
// (16807 mod 2^31 - 1), by Schrage's method so that no product leaves 32 bits.

#include <WexlaApplication.h>

long WexlaApplication::RandomInt()
{
	randomSeed = 16807 * (randomSeed % 127773) - 2836 * (randomSeed / 127773);
	if (randomSeed < 0)
		randomSeed += 2147483647;
	return randomSeed;
}

double WexlaApplication::RandomDbl()
{
	return (double)RandomInt() / 2147483647.0;
}

long WexlaApplication::RandomInt(long N)
{
	return (long)((double)N * RandomDbl());
}
