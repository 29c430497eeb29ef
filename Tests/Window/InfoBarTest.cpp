// The information bar: its first texts, the key filter of the editable
// fields, the range rules of the apply step and the rows it draws.

#include <WindowTesting.h>

using namespace window_testing;

namespace {

::testing::Environment* const gDesktop
	= ::testing::AddGlobalTestEnvironment(new ApplicationDesktop);

// A Julia window (form 3004, FractalID 3) that is not shown: the test
// thread edits its fields and presses the apply keys itself.
struct EditTest : ::testing::Test {
	FractalWindow* window = OpenFractalWindow(3004, "Julia Set", false);
	Fractal* fractal = window->itsFractal;
	FractalView* view = fractal->itsView;

	void TearDown() override { CloseFractalWindow(window); }

	FractalParmView* Field(const char* name)
	{
		return static_cast<FractalParmView*>(window->FindView(name));
	}

	// Puts the text into the field and presses Enter there.
	void Enter(const char* name, const char* text)
	{
		Locked(window, [&] {
			Field(name)->SetText(text);
			Field(name)->KeyDown("\n", 1);
		});
		WaitForPicture(window);
	}
};

TEST_F(EditTest, FirstTextsOfANewBar)
{
	EXPECT_EQ(Text(window->FindView("modulus")), "5.000000");
	EXPECT_EQ(Text(window->FindView("iter")), "133");
	EXPECT_EQ(Text(window->FindView("realC")), "0.10000000 +");
	EXPECT_EQ(Text(window->FindView("imagC")), "0.06000000 i");
	EXPECT_EQ(Text(window->FindView("realD")), "0.00000000 +");
	EXPECT_EQ(Text(window->FindView("left")), "L: -1.04755000");
	EXPECT_EQ(Text(window->FindView("top")), "T: 0.73200000 i");
	EXPECT_EQ(Text(window->FindView("centreRe")).back(), '+');

	std::string title = "Julia Set";
	Fractal* fresh = new Fractal(3004, &title[0]);
	FractalWindow* unfilled = new FractalWindow(kNewFrame, fresh, &title[0]);
	EXPECT_EQ(Text(unfilled->FindView("pixel")), " ") << "blank until the creator fills it";
	CloseFractalWindow(unfilled);
}

TEST_F(EditTest, RangeRulesOfEveryField)
{
	struct Case {
		const char* field;
		const char* text;
		double value;		// the parameter afterwards
		const char* shown;	// the field's text afterwards
	} cases[] = {
		{"iter", "9", 133, "133"},
		{"iter", "10001", 133, "133"},
		{"iter", "-5", 133, "133"},
		{"iter", "", 133, "133"},
		{"iter", "10", 10, "10"},
		{"iter", "10000", 10000, "10000"},
		{"iter", "12.7", 12, "12"},
		{"modulus", "0.5", 5, "5.00000000"},
		{"modulus", "20.5", 5, "5.00000000"},
		{"modulus", "-", 5, "5.00000000"},
		{"modulus", "1", 1, "1.00000000"},
		{"modulus", "20", 20, "20.00000000"},
		{"realC", "2.0000001", 0.1, "0.10000000 +"},
		{"realC", ".", 0.1, "0.10000000 +"},
		{"realC", "2", 2, "2.00000000 +"},
		{"realC", "0.30000000 +", 0.3, "0.30000000 +"},
		{"imagC", "-2", -2, "-2.00000000 i"},
		{"imagC", "-2.5", -2, "-2.00000000 i"},
		{"realD", "1.5", 1.5, "1.50000000 +"},
		{"imagD", "-0.25", -0.25, "-0.25000000 i"},
		{"imagD", "3", -0.25, "-0.25000000 i"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.field << " '" << c.text << "'");
		Enter(c.field, c.text);
		double value = 0;
		std::string name = c.field;
		if (name == "iter")
			value = fractal->MaxIterations;
		else if (name == "modulus")
			value = fractal->MaxModulus;
		else if (name == "realC")
			value = fractal->ConstantC.real;
		else if (name == "imagC")
			value = fractal->ConstantC.imag;
		else if (name == "realD")
			value = fractal->ConstantD.real;
		else
			value = fractal->ConstantD.imag;
		EXPECT_EQ(value, c.value);
		EXPECT_EQ(Text(Field(c.field)), c.shown);
	}
}

TEST_F(EditTest, OnlyAChangedValueRendersAgain)
{
	BBitmap* before = view->itsBitMap;
	Enter("realC", "0.1");
	EXPECT_EQ(view->itsBitMap, before) << "0.1 is the constant already";
	EXPECT_EQ(Text(Field("realC")), "0.10000000 +");

	Enter("realC", "0.12");
	EXPECT_NE(view->itsBitMap, before);
	EXPECT_EQ(fractal->ConstantC.real, 0.12);
	EXPECT_TRUE(MatchesReference(view));
}

TEST_F(EditTest, EnterInOneFieldAppliesAllWithoutTouchingTheRegion)
{
	Complex topLeft = fractal->TopLeft;
	double pixelWidth = view->PixelWidth;
	std::string left = Text(view->left);
	Locked(window, [&] {
		Field("iter")->SetText("77");
		Field("imagD")->SetText("0.5");
		Field("modulus")->SetText("7");
		Field("modulus")->KeyDown("\t", 1);
	});
	WaitForPicture(window);
	EXPECT_EQ(fractal->MaxIterations, 77);
	EXPECT_EQ(fractal->ConstantD.imag, 0.5);
	EXPECT_EQ(fractal->MaxModulus, 7);
	EXPECT_EQ(fractal->TopLeft.real, topLeft.real);
	EXPECT_EQ(fractal->TopLeft.imag, topLeft.imag);
	EXPECT_EQ(view->PixelWidth, pixelWidth);
	EXPECT_EQ(Text(view->left), left);
	EXPECT_TRUE(MatchesReference(view));
}

TEST_F(EditTest, KeysThatAreNotOneByteAreDiscarded)
{
	Locked(window, [&] {
		Field("iter")->SetText("");
		Field("iter")->KeyDown("\xc3\xa9", 2);
		Field("iter")->KeyDown("\n", 2);
	});
	EXPECT_EQ(Text(Field("iter")), "");
	EXPECT_EQ(fractal->MaxIterations, 133);
}

// A shown window, typed into through the display.
TEST(TypingTest, TheFieldTakesOnlyDigitsMinusPointAndBackspace)
{
	FractalWindow* window = OpenFractalWindow(3002, "Julia Set");
	BView* iter = window->FindView("iter");
	Locked(window, [&] { static_cast<BTextView*>(iter)->SetText(""); });
	headless::Click(window, BPoint(40, 223));
	headless::Type(window, "1a2");
	ASSERT_TRUE(Settled(window));
	EXPECT_EQ(Locked(window, [&] { return Text(iter); }), "12");

	headless::Type(window, "+e 3.");
	headless::KeyDown(window, B_BACKSPACE);
	headless::KeyDown(window, B_LEFT_ARROW);
	headless::Type(window, "-");
	ASSERT_TRUE(Settled(window));
	EXPECT_EQ(Locked(window, [&] { return Text(iter); }), "123-") << "the arrow key is discarded";

	headless::KeyDown(window, B_TAB);
	ASSERT_TRUE(Settled(window));
	Locked(window, [&] {
		EXPECT_EQ(window->itsFractal->MaxIterations, 123) << "Tab applies";
		EXPECT_EQ(Text(iter), "123");
	});
	CloseFractalWindow(window);
}

// Dark pixels of the bar in the rows of window coordinates [top, bottom].
static int DarkPixels(const headless::Image& image, int top, int bottom)
{
	int dark = 0;
	for (int y = top; y <= bottom; y++) {
		for (int x = 2; x < 80; x++) {
			rgb_color c = image.At(x, y);
			if (c.red + c.green + c.blue < 200)
				dark++;
		}
	}
	return dark;
}

TEST(BarDrawingTest, TheMandelbrotBarHasNoConstantRows)
{
	FractalWindow* mandelbrot = OpenFractalWindow(3001, "Mandelbrot");
	FractalWindow* julia = OpenFractalWindow(3002, "Julia Set");
	for (const char* name : {"realC", "imagC", "realD", "imagD"})
		EXPECT_EQ(mandelbrot->FindView(name), nullptr) << name;
	FractalView* view = mandelbrot->itsFractal->itsView;
	EXPECT_EQ(view->realC, nullptr);
	EXPECT_EQ(view->realD, nullptr);
	EXPECT_NE(julia->itsFractal->itsView->realC, nullptr);

	headless::Image plain = headless::Capture(mandelbrot);
	headless::Image constants = headless::Capture(julia);
	ASSERT_FALSE(plain.IsEmpty());
	// The label rows: "Max Modulus:" at baseline 226, "Constant C:" at 256,
	// "Constant D:" at 300 (bar coordinates; the bar starts at y 20).
	EXPECT_GT(DarkPixels(plain, 20 + 218, 20 + 227), 20);
	EXPECT_GT(DarkPixels(constants, 20 + 218, 20 + 227), 20);
	EXPECT_EQ(DarkPixels(plain, 20 + 244, plain.height - 1), 0);
	EXPECT_GT(DarkPixels(constants, 20 + 248, 20 + 257), 20);
	EXPECT_GT(DarkPixels(constants, 20 + 292, 20 + 301), 20);

	// The apply step of a Mandelbrot window skips the constants.
	Locked(mandelbrot, [&] {
		view->iter->SetText("60");
		view->iter->KeyDown("\n", 1);
	});
	EXPECT_EQ(mandelbrot->itsFractal->MaxIterations, 60);
	CloseFractalWindow(mandelbrot);
	CloseFractalWindow(julia);
}

TEST(BarDrawingTest, ATallerWindowRedrawsTheWholeBar)
{
	FractalWindow* window = OpenFractalWindow(3001, "Mandelbrot");
	headless::UserResize(window, 400, 600);
	ASSERT_TRUE(Settled(window));
	headless::Image image = headless::Capture(window);
	ASSERT_EQ(image.height, 601);
	rgb_color line = image.At(86, 590);
	EXPECT_LT(line.red + line.green + line.blue, 200) << "the vertical line reaches the bottom";
	EXPECT_EQ(Locked(window, [&] { return window->FindView("InfoBarView")->Frame().Width(); }),
		86);
	CloseFractalWindow(window);
}

} // namespace
