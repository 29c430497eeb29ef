// The fifteen forms, their defaults and texts, and the record's title copy.

#include <Fractal.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Defaults {
	long form;
	long iterations;
	double modulus;
	Complex c, d, topLeft, botRight;
};

const Defaults kForms[] = {
	{3001, 50, 5.0, {0.2, 0.1}, {0, 0}, {-2, 2}, {2, -2}},
	{3002, 198, 5.0, {0.4, 0.21}, {0, 0}, {0.57428651, 0.75872432}, {0.64000087, 0.69154033}},
	{3003, 177, 5.0, {0.16, 0.1}, {0, 0}, {0.0100792, 0.448012}, {0.1926208, 0.261388}},
	{3004, 133, 5.0, {0.1, 0.06}, {0, 0}, {-1.04755, 0.732}, {-0.20245, -0.132}},
	{3005, 133, 5.0, {0.515, 0.09}, {0, 0}, {-0.9774208, 0.447012}, {-0.7948792, 0.260388}},
	{3006, 240, 5.0, {0.265, 0.1067}, {0, 0}, {-0.7876, 0.7884}, {0.0575, -0.0756}},
	{3007, 177, 5.0, {0.11, 0.0695}, {0, 0}, {-0.5165208, 0.415712}, {-0.3339792, 0.229088}},
	{3008, 177, 5.0, {0.148, 0.04}, {0, 0}, {-0.8396708, 0.064812}, {-0.6571292, -0.121812}},
	{3009, 600, 5.0, {0.28, 0.449}, {0.72, -0.449}, {-3.24925, 3.6097}, {0.66325, -0.3903}},
	{3010, 240, 5.0, {0.265, 0.091}, {0.735, -0.091}, {-1.6105, -0.455}, {-0.202, -1.895}},
	{3011, 100, 10.0, {0.2, 0.1}, {0.8, -0.1}, {-0.5287708, 0.205812}, {-0.3462292, 0.019188}},
	{3012, 150, 5.4, {0.85, 0.9}, {0, 0}, {-2.67515692, 1.61383325}, {4.21152056, -5.03120643}},
	{3013, 1000, 5.0, {0.15, 0.6}, {0, 0}, {-2, 2}, {2, -2}},
	{3014, 400, 5.0, {0.81, 0.06}, {0, 0}, {-2, 2}, {2, -2}},
	{3015, 400, 5.0, {0.15, 0.95}, {0, 0}, {-2, 2}, {2, -2}},
};

void ExpectSame(const Complex& got, const Complex& expected, const char* what, long form)
{
	EXPECT_EQ(got.real, expected.real) << what << " of form " << form;
	EXPECT_EQ(got.imag, expected.imag) << what << " of form " << form;
}

TEST(Fractal, EveryFormHasItsDefaults)
{
	char title[] = "Untitled";
	for (const Defaults& e : kForms) {
		Fractal f(e.form, title);
		EXPECT_EQ(f.FractalID, e.form - 3001);
		EXPECT_EQ(f.MaxIterations, e.iterations) << "form " << e.form;
		EXPECT_EQ(f.MaxModulus, e.modulus) << "form " << e.form;
		ExpectSame(f.ConstantC, e.c, "C", e.form);
		ExpectSame(f.ConstantD, e.d, "D", e.form);
		ExpectSame(f.TopLeft, e.topLeft, "top left", e.form);
		ExpectSame(f.BotRight, e.botRight, "bottom right", e.form);
		EXPECT_STREQ(f.itsTitle, "Untitled");
	}
}

// The new-fractal dialog's item and the information bar's map text of each
// form, in form-code order.
const char* const kTexts[][2] = {
	{"Mandelbrot Set", "Z*Z + C"},
	{"Julia Set Z <-- Z*Z + C", "Z*Z + C"},
	{"Julia Set Z <-- Z*Z + C/Z", "Z*Z + C/Z"},
	{"Julia Set Z <-- Z*Z + C/Z^2", "Z*Z + C/Z^2"},
	{"Julia Set Z <-- Z^3 + C", "Z^3 + C"},
	{"Julia Set Z <-- Z^3 + C/Z", "Z^3 + C/Z"},
	{"Julia Set Z <-- Z^3 + C/Z^2", "Z^3 + C/Z^2"},
	{"Julia Set Z <-- Z^3 + C/Z^3", "Z^3 + C/Z^3"},
	{"Julia Set Z <-- C*Z + D/Z", "C*Z + D/Z"},
	{"Julia Set Z <-- C*Z + D/Z^2", "C*Z + D/Z^2"},
	{"Julia Set Z <-- C*Z*Z + D/Z^2", "C*Z*Z+D/Z^2"},
	{"Julia Set Z <-- C*exp(Z)", "C*exp(Z)"},
	{"Julia Set Z <-- C/sin(Z)", "C/sin(Z)"},
	{"Julia Set Z <-- C/cos(Z)", "C/cos(Z)"},
	{"Julia Set Z <-- C/tan(Z)", "C/tan(Z)"},
};

TEST(Fractal, EveryFormHasItsTexts)
{
	ASSERT_EQ((long)(sizeof kTexts / sizeof kTexts[0]), kFormCount);
	for (long id = 0; id < kFormCount; id++) {
		const FractalForm* form = FormOf(id);
		ASSERT_NE(form, nullptr) << "form " << id;
		EXPECT_EQ(form->code, kFirstFormCode + id);
		EXPECT_STREQ(form->label, kTexts[id][0]);
		EXPECT_STREQ(form->mapText, kTexts[id][1]);
	}
}

TEST(Fractal, UnknownFormKeepsTheCommonDefaults)
{
	char title[] = "x";
	for (long form : {0L, kFirstFormCode - 1, kFirstFormCode + kFormCount, 3101L}) {
		Fractal f(form, title);
		EXPECT_EQ(f.FractalID, form - 3001);
		EXPECT_EQ(FormOf(f.FractalID), nullptr) << "form " << form;
		EXPECT_EQ(f.MaxIterations, 50);
		EXPECT_EQ(f.MaxModulus, 5.0);
		ExpectSame(f.ConstantC, Complex{0.2, 0.1}, "C", form);
		ExpectSame(f.ConstantD, Complex{0, 0}, "D", form);
		ExpectSame(f.TopLeft, Complex{-2, 2}, "top left", form);
		ExpectSame(f.BotRight, Complex{2, -2}, "bottom right", form);
	}
}

TEST(Fractal, TitleIsCopied)
{
	char title[] = "Spiral";
	Fractal f(3002, title);
	EXPECT_NE(f.itsTitle, title);
	std::strcpy(title, "Other");
	EXPECT_STREQ(f.itsTitle, "Spiral");
	char empty[] = "";
	Fractal g(3001, empty);
	ASSERT_NE(g.itsTitle, nullptr);
	EXPECT_EQ(g.itsTitle[0], '\0');
	EXPECT_EQ(g.itsView, nullptr);
}

} // namespace
