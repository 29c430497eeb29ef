#ifndef LANE_COMPLEX_H
#define LANE_COMPLEX_H

// Complex values of lanes, with the definition's product and sum. Included
// inside the unnamed namespace of a file that has defined the lane
// operations.

struct CV {
	VD r;
	VD i;
};

inline CV CAdd(const CV& a, const CV& b)
{
	return CV{Add(a.r, b.r), Add(a.i, b.i)};
}

inline CV CMul(const CV& a, const CV& b)
{
	return CV{Sub(Mul(a.r, b.r), Mul(a.i, b.i)), Add(Mul(a.i, b.r), Mul(a.r, b.i))};
}

#endif
