// The deep path against a renderer that computes every pixel entirely in
// arbitrary precision, at known deep locations of the Mandelbrot set and of
// two Julia maps: the counts must agree on at least 99.9 % of the pixels and
// differ by at most one count elsewhere. The locations lie on the boundary
// at every depth, so each image holds a spread of counts.

#include "DeepReference.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace {

// The nucleus of a minibrot of period 29 near i, about ten pixels across at 1e-20.
const char* const kMinibrot20[] = {
		"0.00000000092033307832145319632475",
		"1.00000000436229405658195086790530",
};

// The nucleus of a minibrot of period 83 near i, about ten pixels across at 1e-60.
const char* const kMinibrot60[] = {
		"0.000000000000000000000000000021166155684654861623435397488722971156"
		"148343",
		"1.000000000000000000000000000005563021847474678575483915385254985760"
		"683189",
};

// The nucleus of a minibrot of period 201 near i, about ten pixels across at 1e-150.
const char* const kMinibrot150[] = {
		"-0.00000000000000000000000000000000000000000000000000000000000000000"
		"00000000080084512130550519694540916020929994005870964293125347710670"
		"43114438324264121745480501908",
		"1.000000000000000000000000000000000000000000000000000000000000000000"
		"00000001475503120821056882209195899361472605367648932297473096689896"
		"2204703535703785432793159323",
};

// The nucleus of a minibrot of period 387 near i, about ten pixels across at 1e-290.
const char* const kMinibrot290[] = {
		"0.000000000000000000000000000000000000000000000000000000000000000000"
		"00000000000000000000000000000000000000000000000000000000000000000000"
		"00000000067764264676011018695300294899476233185398966513216397249026"
		"90168548561460265681542744171526116956287901519025735681016927511403"
		"10743622065227598870428844391485",
		"1.000000000000000000000000000000000000000000000000000000000000000000"
		"00000000000000000000000000000000000000000000000000000000000000000000"
		"00000000056924693033639543046430334402276748791149658334871437262583"
		"68329306843312062932830265232382791205734236875934171586836152033100"
		"12649384663192129697534875101473",
};

// The tip of the filament at i, a Misiurewicz point (0, i, -1 + i, -i, -1 + i,
// ...).
const char* const kFilamentTip[] = {"0", "1"};

// A Misiurewicz point (preperiod 10, period 2) near -0.7211 + 0.3627i, around
// which the arms wind once in about every 60-fold zoom.
const char* const kSpiral[] = {
		"-0.72105316305395317584563295913599360141107413581241669068828648678"
		"04943266602760649056585120473542872529260669798224644300420685205466"
		"45724275254001981176345858329668465677650110096593970704468813672555"
		"90595976722808948959280248590340879305371099227537989108721912705974"
		"377381325710090146376045528386894",
		"0.362747112331254124191754115689923783067072793982571339253686025569"
		"67498661016807212898651686826814753745831556899754233198475888302624"
		"64955913028013832105309964019225013133518861243225809641472401880448"
		"42923461450474428074600925007750513087447589432888464853091309345713"
		"29365930384141621708103400400731",
};

// The repelling fixed point of Z*Z + C for the form's constant 0.4 + 0.21i.
const char* const kJuliaSquare[] = {
		"0.732454036328989980747264760720980370057284338331821919689945301098"
		"33047592399280960441215925622257608267812949649515769287613047724254"
		"74205470322539556933220233077137233278185833255404860816118034682031"
		"08355203396113601434918158296759478342222200535980945858449951343734"
		"42491667097671370417959115778690",
		"-0.45170220168340934927409678532904065688653010438849340473483078232"
		"72520031738361486812313615283056832953416968634248612312216923393617"
		"71694323785273264732158690485496368065340221100875070186000400695135"
		"73579121098194879172374851113553222518432590210022276067701800567031"
		"606345883926158253887481230276413",
};

// A repelling fixed point of Z^3 + C for the form's constant 0.515 + 0.09i.
const char* const kJuliaCube[] = {
		"0.684423196312554317204871924781242009891147637105753796722743404062"
		"08994756979315427819872827055160037705634299355925741986752961166714"
		"95835572733736369487637488152518456686303381570936326665956609409084"
		"52707001152051198025882046988267856503338534974295503101052422782141"
		"29098391194894724723230142011514",
		"-0.27135065638846435515984556978431503251368648557130010130727407207"
		"22511623583327833030775335821653735500165267286584135620642874237005"
		"74779587498621723763185404223934555847820664905064300223588936876281"
		"96571489100703835881546125860790656271264980921961219202763632631681"
		"317095331370208904401481588850742",
};

// Twelve pixels above the centre of kMinibrot20.
const char* const kBesideMinibrot20[] = {
		"0.00000000092033307832145319632475",
		"1.00000000436229405670195086790530",
};

struct DeepCase {
	const char* name;
	const char* const* centre;
	long FractalID;
	Complex c;
	double pixelWidth;
	long size;
	long iterations;
};

const Complex kNoConstant = {0.0, 0.0};
const Complex kSquareConstant = {0.4, 0.21};
const Complex kCubeConstant = {0.515, 0.09};

// Each view is 48 x 48 pixels, so that 99.9 % of them leaves two that may
// differ by one count.
const DeepCase kCases[] = {
	{"Minibrot_1e20", kMinibrot20, kMandelbrotSet, kNoConstant, 1e-20, 48, 290},
	{"Minibrot_1e60", kMinibrot60, kMandelbrotSet, kNoConstant, 1e-60, 48, 830},
	{"Minibrot_1e150", kMinibrot150, kMandelbrotSet, kNoConstant, 1e-150, 48, 2010},
	{"Minibrot_1e290", kMinibrot290, kMandelbrotSet, kNoConstant, 1e-290, 48, 3870},
	{"Spiral_1e20", kSpiral, kMandelbrotSet, kNoConstant, 1e-20, 48, 400},
	{"Spiral_1e60", kSpiral, kMandelbrotSet, kNoConstant, 1e-60, 48, 1000},
	{"Spiral_1e150", kSpiral, kMandelbrotSet, kNoConstant, 1e-150, 48, 2000},
	{"Spiral_1e290", kSpiral, kMandelbrotSet, kNoConstant, 1e-290, 48, 3500},
	{"FilamentTip_1e20", kFilamentTip, kMandelbrotSet, kNoConstant, 1e-20, 48, 200},
	{"FilamentTip_1e60", kFilamentTip, kMandelbrotSet, kNoConstant, 1e-60, 48, 400},
	{"FilamentTip_1e150", kFilamentTip, kMandelbrotSet, kNoConstant, 1e-150, 48, 1000},
	{"FilamentTip_1e290", kFilamentTip, kMandelbrotSet, kNoConstant, 1e-290, 48, 2000},
	{"JuliaSquare_1e20", kJuliaSquare, kJuliaSquarePlusC, kSquareConstant, 1e-20, 48, 400},
	{"JuliaSquare_1e60", kJuliaSquare, kJuliaSquarePlusC, kSquareConstant, 1e-60, 48, 600},
	{"JuliaSquare_1e150", kJuliaSquare, kJuliaSquarePlusC, kSquareConstant, 1e-150, 48, 1200},
	{"JuliaSquare_1e290", kJuliaSquare, kJuliaSquarePlusC, kSquareConstant, 1e-290, 48, 2000},
	{"JuliaCube_1e20", kJuliaCube, kJuliaCubePlusC, kCubeConstant, 1e-20, 48, 300},
	{"JuliaCube_1e60", kJuliaCube, kJuliaCubePlusC, kCubeConstant, 1e-60, 48, 600},
	{"JuliaCube_1e150", kJuliaCube, kJuliaCubePlusC, kCubeConstant, 1e-150, 48, 1200},
	{"JuliaCube_1e290", kJuliaCube, kJuliaCubePlusC, kCubeConstant, 1e-290, 48, 2000},
};

void PrintTo(const DeepCase& test, std::ostream* out)
{
	*out << test.name;
}

class DeepAccuracy : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepAccuracy, CountsMatchTheFullPrecisionRendering)
{
	const DeepCase& test = GetParam();
	ViewParameters view;
	CentreDeepView(test.centre[0], test.centre[1], test.pixelWidth, test.size, test.size,
		test.FractalID, test.c, test.iterations, &view);
	std::vector<long> precise = PreciseCounts(&view, test.size, test.size,
		DeepPrecision(&view, test.size, test.size) + 64);
	std::vector<long> deep = DeepPathCounts(&view, test.size, test.size, BestKernelPath());
	// The view shows structure: many different counts.
	EXPECT_GE(std::set<long>(precise.begin(), precise.end()).size(), 10u);
	CountComparison comparison = CompareCounts(deep, precise, test.size, test.iterations);
	EXPECT_LE(comparison.mismatched * 1000, test.size * test.size) << comparison.mismatched
		<< " pixels differ";
	EXPECT_EQ(comparison.farApart, 0) << comparison.firstFar;
}

INSTANTIATE_TEST_SUITE_P(Locations, DeepAccuracy, testing::ValuesIn(kCases),
	[](const testing::TestParamInfo<DeepCase>& info) { return std::string(info.param.name); });

// A minibrot beside the reference pixel: its orbits pass near 0 every 29
// steps while the reference's never does, and without rebasing them their
// differences lose the digits that tell the pixels apart.
TEST(DeepGlitches, RebasingMakesAMinibrotBesideTheReferenceRight)
{
	const long size = 48;
	ViewParameters view;
	CentreDeepView(kBesideMinibrot20[0], kBesideMinibrot20[1], 1e-20, size, size, kMandelbrotSet,
		kNoConstant, 290, &view);
	std::vector<long> precise = PreciseCounts(&view, size, size,
		DeepPrecision(&view, size, size) + 64);

	CountComparison uncorrected = CompareCounts(
		DeepPathCounts(&view, size, size, BestKernelPath(), false), precise, size, 290);
	EXPECT_GT(uncorrected.farApart * 100, size * size) << "glitches without the correction";

	CountComparison corrected = CompareCounts(
		DeepPathCounts(&view, size, size, BestKernelPath()), precise, size, 290);
	EXPECT_EQ(corrected.mismatched, 0);
}

} // namespace
