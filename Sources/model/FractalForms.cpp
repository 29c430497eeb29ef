// The look-up of a form's row by its identifier, for the code that takes an
// identifier from a record or a text and must refuse one that names no form.

#include <FractalForms.h>

const FractalForm* FormOf(long FractalID)
{
	if (FractalID < 0 || FractalID >= kFormCount)
		return nullptr;
	return &kFractalForms[FractalID];
}
