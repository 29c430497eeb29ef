// The fractal record: construction with the defaults of each of the fifteen
// forms, and destruction.

#include <Fractal.h>

#include <new>
#include <string.h>

// Builds a record ready to render. The title is copied into storage that the record owns until its
// destructor frees it, common defaults are set, and the form code then overrides the values that
// differ. FillFractalData later carries the limits, constants, corner and identifier into the
// render job, where the identifier picks the map.
Fractal::Fractal(long theForm, char* theTitle)
{
	// The extra byte holds the terminator that strcpy writes, so theTitle must be a terminated
	// string and not null.
	itsTitle = new (std::nothrow) char[strlen(theTitle) + 1];
	// The destructor does not run when a constructor throws, so this must stay ahead of anything
	// that would need freeing.
	if (itsTitle == nullptr)
		throw OutOfMemory();
	strcpy(itsTitle, theTitle);
	// The view that shows the record sets this when it is created.
	itsView = nullptr;

	// The job holds the square of this, so by default an orbit ends once the squared modulus of Z
	// reaches 25.
	MaxModulus = 5.0;
	MaxIterations = 50;
	ComplexSet(&ConstantC, 0.2, 0.1);
	ComplexSet(&ConstantD, 0.0, 0.0);
	ComplexSet(&TopLeft, -2.0, 2.0);
	ComplexSet(&BotRight, 2.0, -2.0);

	// A code outside the fifteen forms keeps the common defaults; its
	// identifier lies outside 0..14, for which the renderer iterates no map.
	FractalID = theForm - 3001;

	switch (theForm) {
		// Form 3001 becomes map 0, which adds the pixel's own point instead of ConstantC, so the
		// common defaults are enough.
		case 3001:
			break;
		case 3002:
			MaxIterations = 198;
			ComplexSet(&ConstantC, 0.4, 0.21);
			ComplexSet(&TopLeft, 0.57428651, 0.75872432);
			ComplexSet(&BotRight, 0.64000087, 0.69154033);
			break;
		case 3003:
			MaxIterations = 177;
			ComplexSet(&ConstantC, 0.16, 0.1);
			ComplexSet(&TopLeft, 0.0100792, 0.448012);
			ComplexSet(&BotRight, 0.1926208, 0.261388);
			break;
		case 3004:
			MaxIterations = 133;
			ComplexSet(&ConstantC, 0.1, 0.06);
			ComplexSet(&TopLeft, -1.04755, 0.732);
			ComplexSet(&BotRight, -0.20245, -0.132);
			break;
		case 3005:
			MaxIterations = 133;
			ComplexSet(&ConstantC, 0.515, 0.09);
			ComplexSet(&TopLeft, -0.9774208, 0.447012);
			ComplexSet(&BotRight, -0.7948792, 0.260388);
			break;
		case 3006:
			MaxIterations = 240;
			ComplexSet(&ConstantC, 0.265, 0.1067);
			ComplexSet(&TopLeft, -0.7876, 0.7884);
			ComplexSet(&BotRight, 0.0575, -0.0756);
			break;
		case 3007:
			MaxIterations = 177;
			ComplexSet(&ConstantC, 0.11, 0.0695);
			ComplexSet(&TopLeft, -0.5165208, 0.415712);
			ComplexSet(&BotRight, -0.3339792, 0.229088);
			break;
		case 3008:
			MaxIterations = 177;
			ComplexSet(&ConstantC, 0.148, 0.04);
			ComplexSet(&TopLeft, -0.8396708, 0.064812);
			ComplexSet(&BotRight, -0.6571292, -0.121812);
			break;
		case 3009:
			MaxIterations = 600;
			ComplexSet(&ConstantC, 0.28, 0.449);
			// Maps 8 to 10 also use ConstantD, divided by Z or its square. The two constants sum
			// to 1 (0.28 + 0.72, imaginary parts cancelling), so Z = 1 maps to itself; the next
			// two forms keep that sum.
			ComplexSet(&ConstantD, 0.72, -0.449);
			ComplexSet(&TopLeft, -3.24925, 3.6097);
			ComplexSet(&BotRight, 0.66325, -0.3903);
			break;
		case 3010:
			MaxIterations = 240;
			ComplexSet(&ConstantC, 0.265, 0.091);
			ComplexSet(&ConstantD, 0.735, -0.091);
			ComplexSet(&TopLeft, -1.6105, -0.455);
			ComplexSet(&BotRight, -0.202, -1.895);
			break;
		case 3011:
			MaxIterations = 100;
			MaxModulus = 10.0;
			ComplexSet(&ConstantC, 0.2, 0.1);
			ComplexSet(&ConstantD, 0.8, -0.1);
			ComplexSet(&TopLeft, -0.5287708, 0.205812);
			ComplexSet(&BotRight, -0.3462292, 0.019188);
			break;
		case 3012:
			MaxIterations = 150;
			MaxModulus = 5.4;
			ComplexSet(&ConstantC, 0.85, 0.9);
			ComplexSet(&TopLeft, -2.67515692, 1.61383325);
			ComplexSet(&BotRight, 4.21152056, -5.03120643);
			break;
		case 3013:
			MaxIterations = 1000;
			ComplexSet(&ConstantC, 0.15, 0.6);
			ComplexSet(&TopLeft, -2.0, 2.0);
			ComplexSet(&BotRight, 2.0, -2.0);
			break;
		case 3014:
			MaxIterations = 400;
			ComplexSet(&ConstantC, 0.81, 0.06);
			ComplexSet(&TopLeft, -2.0, 2.0);
			ComplexSet(&BotRight, 2.0, -2.0);
			break;
		case 3015:
			MaxIterations = 400;
			ComplexSet(&ConstantC, 0.15, 0.95);
			ComplexSet(&TopLeft, -2.0, 2.0);
			ComplexSet(&BotRight, 2.0, -2.0);
			break;
		default:
			break;
	}
}

Fractal::~Fractal()
{
	delete[] itsTitle;
}
