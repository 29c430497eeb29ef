// The information bar's fields as the fractal view rewrites them, each from
// the values it shows. The texts are as long as their values need, where
// fixed buffers of 32 characters would cut the longest.

#include <Fractal.h>

#include <TextFormat.h>

void FractalView::DrawPixelWidth()
{
	// Below a millionth the fixed form would show too few digits; a pixel
	// width that is not a number also takes the exponent form.
	const char* format = PixelWidth >= 1e-06 ? "%.10f" : "%.10e";
	pixel->SetText(FormatText(format, PixelWidth).c_str());
}

void FractalView::DrawMaxIterations()
{
	iter->SetText(FormatText("%ld", itsFractal->MaxIterations).c_str(), nullptr);
}

void FractalView::DrawLeft()
{
	left->SetText(FormatText("L: %.8f", itsFractal->TopLeft.real).c_str());
}

void FractalView::DrawRight()
{
	right->SetText(FormatText("R: %.8f", itsFractal->BotRight.real).c_str());
}

void FractalView::DrawTop()
{
	top->SetText(FormatText("T: %.8f i", itsFractal->TopLeft.imag).c_str());
}

void FractalView::DrawBottom()
{
	bottom->SetText(FormatText("B: %.8f i", itsFractal->BotRight.imag).c_str());
}

void FractalView::DrawConstantC()
{
	realC->SetText(FormatText("%.8f +", itsFractal->ConstantC.real).c_str(), nullptr);
	imagC->SetText(FormatText("%.8f i", itsFractal->ConstantC.imag).c_str(), nullptr);
}

void FractalView::DrawConstantD()
{
	realD->SetText(FormatText("%.8f +", itsFractal->ConstantD.real).c_str(), nullptr);
	imagD->SetText(FormatText("%.8f i", itsFractal->ConstantD.imag).c_str(), nullptr);
}

void FractalView::DrawCentre()
{
	double real = (itsFractal->TopLeft.real + itsFractal->BotRight.real) * 0.5;
	double imag = (itsFractal->TopLeft.imag + itsFractal->BotRight.imag) * 0.5;
	realOr->SetText(FormatText("%.8f", real).c_str());
	imagOr->SetText(FormatText("%.8f i", imag).c_str());
}

void FractalView::DrawModulus()
{
	modulus->SetText(FormatText("%.8f", itsFractal->MaxModulus).c_str(), nullptr);
}
