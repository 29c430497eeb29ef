#include <Fractal.h>

#include <FieldText.h>

void FractalView::DrawPixelWidth()
{
	// Below a millionth the fixed form would show too few digits; a pixel
	// width that is not a number also takes the exponent form.
	const char* format = PixelWidth >= 1e-06 ? "%.10f" : "%.10e";
	pixel->SetText(FieldText(format, PixelWidth).c_str());
}

void FractalView::DrawMaxIterations()
{
	iter->SetText(FieldText("%ld", itsFractal->MaxIterations).c_str(), nullptr);
}

void FractalView::DrawLeft()
{
	left->SetText(FieldText("L: %.8f", itsFractal->TopLeft.real).c_str());
}

void FractalView::DrawRight()
{
	right->SetText(FieldText("R: %.8f", itsFractal->BotRight.real).c_str());
}

void FractalView::DrawTop()
{
	top->SetText(FieldText("T: %.8f i", itsFractal->TopLeft.imag).c_str());
}

void FractalView::DrawBottom()
{
	bottom->SetText(FieldText("B: %.8f i", itsFractal->BotRight.imag).c_str());
}

void FractalView::DrawConstantC()
{
	realC->SetText(FieldText("%.8f +", itsFractal->ConstantC.real).c_str(), nullptr);
	imagC->SetText(FieldText("%.8f i", itsFractal->ConstantC.imag).c_str(), nullptr);
}

void FractalView::DrawConstantD()
{
	realD->SetText(FieldText("%.8f +", itsFractal->ConstantD.real).c_str(), nullptr);
	imagD->SetText(FieldText("%.8f i", itsFractal->ConstantD.imag).c_str(), nullptr);
}

void FractalView::DrawCentre()
{
	double real = (itsFractal->TopLeft.real + itsFractal->BotRight.real) * 0.5;
	double imag = (itsFractal->TopLeft.imag + itsFractal->BotRight.imag) * 0.5;
	realOr->SetText(FieldText("%.8f", real).c_str());
	imagOr->SetText(FieldText("%.8f i", imag).c_str());
}

void FractalView::DrawModulus()
{
	modulus->SetText(FieldText("%.8f", itsFractal->MaxModulus).c_str(), nullptr);
}
