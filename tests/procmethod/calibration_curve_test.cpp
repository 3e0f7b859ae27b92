/*
 * Fits calibration curves to small sets of standards and compares their answers with values worked
 * out beforehand, or with the function the standards were taken from. Tests hand their standards
 * to Fit, which loads them into a component as levels and replicates, sets curve, origin and
 * weighting, and lets the component build the curve; the last tests also work on a component
 * directly. A curve remembers trouble: an impossible fit or a failed query leaves OK false, so
 * tests that expect success look at OK after their queries.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/procmethod/component/component.h"

namespace Vexmoor::test {
namespace {

using enum curve_index;
using enum origin_index;
using enum weighting_index;

// One calibration level: a known amount and the responses of its replicates. An empty list gives a
// level without replicates.
struct Standard {
  double amount;
  std::vector<double> responses;
};
using Standards = std::vector<Standard>;

CComponentIO Calibrated(const Standards& standards) {
  CComponentIO component;
  for (const Standard& standard : standards) {
    // Inserting at the current count appends, so the levels keep the order of the list.
    CLevel& level = component.InsertCalLevel(component.NumCalLevels());
    level.BaseAmount(standard.amount);
    for (const double response : standard.responses) {
      CReplicate replicate;
      replicate.Amount(standard.amount);
      // The height response reads the first ratio and the default response the second. They differ
      // by a factor of two, so a curve built from the wrong one shows up in the numbers.
      replicate.SetRatios(2 * response, response);
      level.AddReplicate(&replicate);
    }
  }
  return component;
}

// Takes ownership of the curve that the component builds. The pointer is null when the component
// builds none, as for curve index 8, so a test that allows for this must check before using it.
std::unique_ptr<CCaliCurve> CurveOf(CComponentIO& component) {
  return std::unique_ptr<CCaliCurve>(component.BuildCaliCurve());
}

/// The component is gone by the time the curve is asked.
std::unique_ptr<CCaliCurve> Fit(curve_index curve, const Standards& standards,
                                origin_index origin = Ignore, weighting_index weighting = Equal) {
  CComponentIO component = Calibrated(standards);
  component.CurveIndex(curve);
  component.OriginIndex(origin);
  component.WeightingIndex(weighting);
  return CurveOf(component);
}

// Makes standards with one response each, lying exactly on the given function, so that the
// function itself supplies the expected answers.
Standards On(const std::function<double(double)>& curve, std::initializer_list<double> amounts) {
  Standards standards;
  for (const double amount : amounts) standards.push_back({amount, {curve(amount)}});
  return standards;
}

TEST(CalibrationCurve, RegressionsAgreeWithExactArithmetic) {
  // The two replicates of each level give 1/S^2 a variance to work with: 2.3 and 1.9 have the
  // variance 0.08, so both points at amount 1 weigh 12.5.
  const Standards standards = {
      {1, {2.3, 1.9}}, {2, {4.4, 3.9}}, {5, {10.1, 11.2}}, {10, {23.5, 21.6}}};
  // From the normal equations, solved in fractions.
  const struct {
    curve_index curve;
    // Force fixes the intercept at zero, while Include adds the origin to the eight points as a
    // ninth. That point weighs 1 even under 1/X, where its own weight would be undefined. With
    // equal weights the included line has the slope 2364.3/1044 = 2.26466 and the intercept
    // -0.29195, which gives 0.84037 at 0.5.
    origin_index origin;
    weighting_index weighting;
    // For the forced line with equal weights, the slope is the sum of x*y over the sum of x*x,
    // 578.3/260 = 2.22423, so the response is 1.11212 at 0.5 and 15.56962 at 7.
    double responseAtHalf;
    double responseAtSeven;
    // Measured against the spread about the mean even when the origin is forced: that line leaves
    // a residual sum of 3.4574 out of 511.57875, hence 0.99324.
    double rSquared;
  } cases[] = {
      {Linear, Ignore, Equal, 0.7502551020408, 15.55765306122, 0.9941327085368},
      {Linear, Ignore, OneOverX, 0.8942073170732, 15.46768292683, 0.994142189109},
      {Linear, Ignore, OneOverXSquared, 0.9703571428571, 15.25642857143, 0.9880881675972},
      {Linear, Ignore, OneOverY, 0.8806198836997, 15.42557915502, 0.9940313035302},
      {Linear, Ignore, OneOverYSquared, 0.9404248746554, 15.16796693302, 0.9875782828236},
      {Linear, Ignore, OneOverSSquared, 0.9127145820476, 15.36578319014, 0.9922383388064},
      {Linear, Force, Equal, 1.112115384615, 15.56961538462, 0.9932418104664},
      {Linear, Force, OneOverX, 1.095833333333, 15.34166666667, 0.9931246593381},
      {Linear, Force, OneOverXSquared, 1.07, 14.98, 0.9869892400065},
      {Linear, Force, OneOverY, 1.091691834394, 15.28368568151, 0.9928547497123},
      {Linear, Force, OneOverYSquared, 1.058461140753, 14.81845597054, 0.985911938586},
      {Linear, Force, OneOverSSquared, 1.081959612272, 15.1474345718, 0.9909597236317},
      {Linear, Include, Equal, 0.8403735632184, 15.56063218391, 0.9947911741574},
      {Linear, Include, OneOverX, 0.9656496062992, 15.42303149606, 0.9947836355233},
      {Linear, Include, OneOverXSquared, 1.020681818182, 15.11681818182, 0.9911968860247},
      {Linear, Include, OneOverY, 0.9937830554276, 15.34950502268, 0.9950275186516},
      {Linear, Include, OneOverYSquared, 1.03734703956, 14.88097582205, 0.9930509806317},
      {Linear, Include, OneOverSSquared, 0.9207476569671, 15.35541945416, 0.9923644675821},
      {Quadratic, Ignore, Equal, 1.089002071823, 15.24737569061, 0.9948882645172},
      {Quadratic, Ignore, OneOverX, 1.091300675676, 15.24527027027, 0.9951809990941},
      {Quadratic, Ignore, OneOverXSquared, 1.0933125, 15.243, 0.9895866435527},
      {Quadratic, Ignore, OneOverY, 1.07397321185, 15.21511600093, 0.9950861209125},
      {Quadratic, Ignore, OneOverYSquared, 1.055169793399, 15.18694097299, 0.9890101720973},
      {Quadratic, Ignore, OneOverSSquared, 1.091878977558, 15.24389130799, 0.993567895297},
      {Quadratic, Force, Equal, 1.015238861995, 15.28542008533, 0.9948697000635},
      {Quadratic, Force, OneOverX, 1.022907175399, 15.30791571754, 0.9951183626413},
      {Quadratic, Force, OneOverXSquared, 1.032040816327, 15.31214285714, 0.9893839552325},
      {Quadratic, Force, OneOverY, 1.017610194728, 15.26655604945, 0.9950412501354},
      {Quadratic, Force, OneOverYSquared, 1.018304624422, 15.22553755073, 0.9889303320178},
      {Quadratic, Force, OneOverSSquared, 1.024689274756, 15.30584217138, 0.9934681018307},
      {Quadratic, Include, Equal, 1.05335472839, 15.26576130056, 0.9956196158707},
      {Quadratic, Include, OneOverX, 1.048736532464, 15.28425715906, 0.9959248042009},
      {Quadratic, Include, OneOverXSquared, 1.045957413249, 15.2964384858, 0.9925362850157},
      {Quadratic, Include, OneOverY, 1.03023612085, 15.2550329216, 0.9962713308609},
      {Quadratic, Include, OneOverYSquared, 1.020609359488, 15.22312457153, 0.9944243137619},
      {Quadratic, Include, OneOverSSquared, 1.082757728313, 15.25230136552, 0.9937082861854},
  };
  for (const auto& c : cases) {
    // The rows have no names, so a failure reports the row's index.
    SCOPED_TRACE(&c - cases);
    const auto curve = Fit(c.curve, standards, c.origin, c.weighting);
    EXPECT_NEAR(curve->ResponseFromAmount(0.5), c.responseAtHalf, 1e-11);
    EXPECT_NEAR(curve->ResponseFromAmount(7), c.responseAtSeven, 1e-11);
    // Goes back from the tabulated response, not from the curve's own answer, so an error in one
    // direction cannot cancel an error in the other.
    EXPECT_NEAR(curve->AmountFromResponse(c.responseAtSeven), 7, 1e-11);
    EXPECT_NEAR(curve->RSquared(), c.rSquared, 1e-11);
    EXPECT_TRUE(curve->OK());
  }
}

TEST(CalibrationCurve, FindsTheAmountWhereArithmeticIsDelicate) {
  // Fitted as a parabola, this line has a quadratic coefficient that is zero but for rounding, so
  // finding the root must not depend on dividing by it.
  const auto line = [](double x) { return 0.1 * x; };
  // The response 41 belongs to both 993 and 1005, and both lie outside the standards; the smaller
  // is expected. Amounts this large and close together also make uncentred sums lose digits, hence
  // the wider tolerance.
  const auto bowl = [](double x) { return 5 + (x - 999) * (x - 999); };
  // The response 16 belongs to both 2 and 8, which both lie within the standards, and again the
  // smaller is expected.
  const auto arch = [](double x) { return x * (10 - x); };
  // Under 1/Y^2 these responses give weights of about 1e-25, so whether the equations can be
  // solved must be judged relative to their size, not by a fixed threshold.
  const auto huge = [](double x) { return 1e12 * (x + 1); };
  // These amounts have logarithms from -3 to -2, so the root is sought among negative values. The
  // points lie only nearly on a parabola, which is why their row allows 2e-5.
  const Standards traces = {{0.001, {100}}, {0.002, {185}}, {0.005, {350}}, {0.01, {500}}};
  // The points lie on 3*x - 4. Under 1/Y they weigh -1, 1/2, 1/5 and 1/8, a negative sum, and the
  // line must still be found.
  const Standards belowZero = {{1, {-1}}, {2, {2}}, {3, {5}}, {4, {8}}};
  const struct {
    const char* what;
    std::unique_ptr<CCaliCurve> curve;
    double response;
    double amount;
    double tolerance = 1e-11;
  } cases[] = {
      {"straight parabola", Fit(Quadratic, On(line, {1, 2, 5, 10, 20, 50, 100})), 0.5, 5},
      {"clustered line", Fit(Linear, On(line, {1000, 1001, 1002, 1003, 1004})), 100.25, 1002.5},
      {"clustered bowl", Fit(Quadratic, On(bowl, {1000, 1001, 1002, 1003, 1004})), 41, 993, 1e-9},
      {"both roots in range", Fit(Quadratic, On(arch, {1, 3, 6, 9})), 16, 2},
      {"logarithm zero", Fit(LinearLogLog, {{1, {1}}, {10, {10}}, {100, {100}}}), 1, 1},
      {"amounts below one", Fit(QuadraticLogLog, traces), 185, 0.002, 2e-5},
      {"signed weights", Fit(Linear, belowZero, Ignore, OneOverY), 3.5, 2.5},
      {"tiny weights", Fit(Linear, On(huge, {1, 2, 5}), Ignore, OneOverYSquared), 4e12, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.curve->AmountFromResponse(c.response), c.amount, c.tolerance);
    // Ten times the row's tolerance, so the rows that are less exact in amount are also allowed
    // more here.
    EXPECT_NEAR(c.curve->RSquared(), 1, c.tolerance * 10);
    EXPECT_TRUE(c.curve->OK());
  }
}

TEST(CalibrationCurve, EveryCurveGoesFromAmountToResponseAndBack) {
  // Counting up to LocallyWeighted covers each curve type, since it is the last enumerator and
  // index 8 is unknown.
  for (int type = 0; type <= static_cast<int>(LocallyWeighted); ++type) {
    // The tolerance below is in amounts, so the inversion must be as accurate for responses near
    // 1e9 as for those near 1e5.
    for (const double scale : {1e3, 1e7}) {
      const auto saturating = [scale](double x) { return scale * x / (1 + x / 400); };
      const auto curve = Fit(curve_index{type}, On(saturating, {0.5, 1, 2, 5, 10, 20, 50, 100}));
      // The amounts run from 0.25 to 110, past the standards at 0.5 and 100, so the extensions at
      // both ends are inverted too. Quarters are exact in binary and add no rounding of their own.
      for (int quarter = 1; quarter <= 440; ++quarter) {
        const double amount = quarter / 4.0;
        ASSERT_NEAR(curve->AmountFromResponse(curve->ResponseFromAmount(amount)), amount, 1e-9)
            << "curve " << type << " at scale " << scale;
      }
      EXPECT_TRUE(curve->OK());
    }
  }
}

// Measured responses, unlike those that the curve gave, need not be values that it can take.
TEST(CalibrationCurve, LocalFitFindsTracesFarBelowItsOtherLevels) {
  constexpr double kSlope = 1e5;
  const auto curve =
      Fit(LocallyWeighted, On([](double x) { return kSlope * x; }, {0.1, 250, 500, 750, 1000}));
  // The responses correspond to amounts from 0.00123456 to 0.123456, around and far below the
  // level at 0.1, while the next level is at 250. A search whose accuracy is relative to the whole
  // range would miss them.
  for (int step = 1; step <= 100; ++step) {
    const double response = 123.456 * step;
    ASSERT_NEAR(curve->AmountFromResponse(response), response / kSlope, 1e-11);
  }
  EXPECT_TRUE(curve->OK());
}

TEST(CalibrationCurve, TheAmountOfABlankHasNoSign) {
  const auto curve = Fit(Quadratic, {{1, {1}}, {2, {2.1}}, {5, {5}}}, Force);
  EXPECT_EQ(curve->AmountFromResponse(0), 0.0);
  // Negative zero compares equal to zero, so the check above cannot see a sign and this one has
  // to.
  EXPECT_FALSE(std::signbit(curve->AmountFromResponse(0)));
}

// For some 3 % of these responses the secants never settle.
TEST(CalibrationCurve, SplineFindsEveryAmountOfAStronglyBentCurve) {
  const auto curve =
      Fit(CubicSpline, On([](double x) { return x * x; }, {1, 2, 5, 10, 20, 50, 100}));
  // Steps from 1, the response of the lowest level, to 9997, just short of the highest level's
  // 10,000. Comparing responses instead of amounts keeps the check independent of which amount is
  // found, should the curve take a value twice.
  for (int response = 1; response <= 10'000; response += 7) {
    ASSERT_NEAR(curve->ResponseFromAmount(curve->AmountFromResponse(response)), response, 1e-9);
  }
  EXPECT_TRUE(curve->OK());
}

TEST(CalibrationCurve, InterpolatesAndExtendsAsComputedByHand) {
  // The replicates 0.5 and 1.5 average to 1, so the level means are the squares 1, 4, 9 and 16.
  const Standards bent = {{1, {0.5, 1.5}}, {2, {4}}, {3, {9}}, {4, {16}}};
  // Beyond the levels, both the point-to-point curve and the spline continue the straight line
  // through the two nearest means, not the spline's tangent: 16 + 7 = 23 at amount 5, and 1 - 3 =
  // -2 at amount 0. Forcing the origin adds a segment from zero instead, so 0.5 gives 0.5. The
  // average response factor is the mean of 10/2 and 24/4, which is 5.5, so amount 2 gives 11.
  const struct {
    std::unique_ptr<CCaliCurve> curve;
    double amount;
    double response;
  } cases[] = {
      {Fit(AverageRF, {{2, {10}}, {4, {24}}}), 2, 11},
      {Fit(PointToPoint, bent), 2.5, 6.5},
      {Fit(PointToPoint, bent), 0.5, -0.5},
      {Fit(PointToPoint, bent, Force), 0.5, 0.5},
      {Fit(PointToPoint, bent), 5, 23},
      // Both inner second derivatives are 12/5.
      {Fit(CubicSpline, bent), 1.5, 2.35},
      {Fit(CubicSpline, bent), 2.5, 6.2},
      {Fit(CubicSpline, bent), 3, 9},
      {Fit(CubicSpline, bent), 0, -2},
      {Fit(CubicSpline, bent), 5, 23},
      // The ends weigh (7/8)^3, the inner points (215/216)^3.
      {Fit(LocallyWeighted, On([](double x) { return x * x; }, {1, 2, 3, 4})), 2.5,
       6.5 + 2 / (1 + std::pow(215.0 / 216 * 8 / 7, 3))},
      {Fit(LinearLogLog, {{1, {3}}, {10, {300}}}), 2, 12},
  };
  // In the local fit at 2.5 the levels lie symmetrically, so the line passes through their
  // weighted mean there. The end levels average 8.5 and the inner ones 6.5, which explains the 6.5
  // plus a share of 2. The distances 1.5 and 0.5 are measured against a span of 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_NEAR(c.curve->ResponseFromAmount(c.amount), c.response, 1e-12);
    EXPECT_NEAR(c.curve->AmountFromResponse(c.response), c.amount, 1e-10);
    EXPECT_TRUE(c.curve->OK());
  }
}

TEST(CalibrationCurve, WritesItsEquation) {
  const Standards arch = On([](double x) { return 0.5 + 2 * x - 0.5 * x * x; }, {1, 2, 3});
  const Standards falling = {{1, {10}}, {2, {9}}, {3, {8}}, {4, {7}}};
  const struct {
    std::unique_ptr<CCaliCurve> curve;
    CString equation;
    // The weighting is appended for linear and quadratic curves alone. The logarithmic row asks
    // for 1/X and still expects no suffix.
    CString fullSuffix{};
  } cases[] = {
      {Fit(Quadratic, arch, Ignore, OneOverX), u"Y = 0.5+2*X-0.5*X^2   R^2 = 1.0000", u"   W: 1/X"},
      {Fit(Linear, falling), u"Y = 11-1*X   R^2 = 1.0000", u"   W: Equal"},
      {Fit(Linear, {{2, {5}}}, Force), u"Y = 2.5*X   R^2 = 1.0000", u"   W: Equal"},
      {Fit(Linear, {{2, {5}}}, Include), u"Y = 2.5*X   R^2 = 1.0000", u"   W: Equal"},
      {Fit(Linear, falling, Force), u"Y = 2.66667*X   R^2 = N/A", u"   W: Equal"},
      {Fit(Linear, {{1, {0.1}}, {3, {0.1, 0.1}}}), u"Y = 0.1+0*X   R^2 = 1.0000", u"   W: Equal"},
      {Fit(LinearLogLog, {{1, {10}}, {10, {1000}}}, Ignore, OneOverX),
       u"log(Y) = 1+2*log(X)   R^2 = 1.0000"},
      {Fit(QuadraticLogLog, {{1, {10}}, {10, {1e4}}, {100, {1e5}}}),
       u"log(Y) = 1+4*log(X)-1*(log(X))^2   R^2 = 1.0000"},
      {Fit(AverageRF, {{2, {10}}, {4, {24}}}), u"Average Response Factor = 5.5"},
      {Fit(PointToPoint, falling, Include), u"Point-to-Point"},
      {Fit(CubicSpline, falling, Force), u"CubicSpline forced through origin"},
      {Fit(LocallyWeighted, falling), u"Locally Weighted Regression"},
  };
  for (const auto& c : cases) {
    // A zero intercept is left out, but a zero slope is written. R squared is N/A where the forced
    // line fits worse than the mean: for the falling standards the residual sum is 80.67 against a
    // spread of 5. Responses without spread count as 1.0000 if the line meets them.
    EXPECT_EQ(c.curve->Equation(), c.equation);
    EXPECT_EQ(c.curve->FullEquation(), c.equation + c.fullSuffix);
    EXPECT_TRUE(c.curve->OK()) << c.equation;
  }
}

TEST(CalibrationCurve, RefusesDataThatDetermineNoCurve) {
  const Standards three = {{1, {1, 1.1}}, {2, {2, 2.1}}, {3, {3, 3.1}}};
  const struct {
    const char* what;
    std::unique_ptr<CCaliCurve> curve;
    // Some refused curves still have an equation, because the data give them a form although the
    // result is unusable.
    bool hasText = false;
  } cases[] = {
      {"no level", Fit(Linear, {})},
      {"no replicate", Fit(CubicSpline, {{1, {}}, {2, {}}})},
      {"one point", Fit(Linear, {{1, {2}}})},
      {"one amount", Fit(Linear, {{0.7, {1, 1.1, 1.2}}})},
      {"two amounts", Fit(Quadratic, {{0.7, {1, 1.1}}, {1300.1, {2, 2.1}}})},
      {"only the logarithm 0", Fit(LinearLogLog, {{1, {2, 3}}}, Force)},
      {"no variance", Fit(Linear, {{1, {0.1, 0.1, 0.1}}, {2, {2, 3}}}, Ignore, OneOverSSquared)},
      {"lone replicate", Fit(Linear, {{1, {1}}, {2, {2, 3}}}, Ignore, OneOverSSquared)},
      {"level but missed", Fit(Linear, {{1, {5}}, {2, {5}}}, Force)},
      {"not a number", Fit(Linear, {{1, {1}}, {2, {NAN}}, {3, {3}}})},
      {"amount zero", Fit(AverageRF, {{0, {1}}, {2, {2}}})},
      {"three levels", Fit(LocallyWeighted, three)},
      {"one mean", Fit(CubicSpline, {{1, {1, 2}}}), true},
      {"a step at the origin", Fit(CubicSpline, {{0, {0.02}}, {1, {1}}, {2, {2}}}, Force), true},
      {"unknown weighting", Fit(Linear, three, Ignore, weighting_index{6}), true},
      {"vanishing amounts", Fit(Linear, {{1e-12, {1, 2}}}, Force), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.curve->OK());
    EXPECT_EQ(!c.curve->Equation().IsEmpty(), c.hasText);
    // The sum is finite only if both answers are, so a refused curve must not return infinity or
    // NaN from either query.
    EXPECT_TRUE(std::isfinite(c.curve->ResponseFromAmount(2) + c.curve->AmountFromResponse(2)));
  }
  // Four levels are enough for a local fit, so the refusal here comes from the NaN and not from
  // the number of levels.
  EXPECT_FALSE(Fit(LocallyWeighted, {{1, {1}}, {2, {NAN}}, {3, {3}}, {4, {4}}})->OK());
}

TEST(CalibrationCurve, AFailedQueryAnswersZeroAndClearsOK) {
  // The parabola peaks at 25, for amount 5, so no amount gives the response 26 in the first row.
  const Standards arch = On([](double x) { return x * (10 - x); }, {1, 2, 3, 4});
  const struct {
    curve_index curve;
    double (CCaliCurve::*query)(double);
    double argument;
  } cases[] = {
      {Quadratic, &CCaliCurve::AmountFromResponse, 26},
      {LinearLogLog, &CCaliCurve::AmountFromResponse, 0},
      {LinearLogLog, &CCaliCurve::ResponseFromAmount, -1},
      {LocallyWeighted, &CCaliCurve::ResponseFromAmount, 7},
      {LocallyWeighted, &CCaliCurve::AmountFromResponse, 1000},
      {CubicSpline, &CCaliCurve::AmountFromResponse, NAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    // A fresh curve for each row, because a failed query leaves OK false.
    const auto curve = Fit(c.curve, arch);
    ASSERT_TRUE(curve->OK());
    // A member pointer cannot be applied to a smart pointer with the arrow operator, but
    // std::invoke dereferences it.
    EXPECT_EQ(std::invoke(c.query, curve, c.argument), 0.0);
    EXPECT_FALSE(curve->OK());
  }
}

TEST(CalibrationCurve, FollowsTheComponentsTypeResponseAndExclusions) {
  CComponentIO component = Calibrated({{1, {3}}, {2, {6, 1000}}});
  // Level index 1 is amount 2 and replicate index 1 is the response 1000, which would otherwise
  // dominate the fit.
  component.GetCalLevel(1)[1].ExcludeFromCalibration(1);
  component.ResponseIndex(response_index::Height);

  // The height ratios are twice the listed responses, 6 and 12, so the slope is 6. The maximum
  // leaves out the excluded replicate as well.
  EXPECT_DOUBLE_EQ(CurveOf(component)->ResponseFromAmount(10), 60);
  EXPECT_EQ(CurveOf(component)->GetMaxYValue(), 12);

  component.InsertCalLevel(2);
  EXPECT_FALSE(CurveOf(component)->OK()) << "the last level has no amount";
  // An internal standard gets a curve as long as it has levels, and none once they are deleted.
  component.TypeIndex(component_type::InternalStandard);
  EXPECT_NE(CurveOf(component), nullptr);
  component.CalDeleteAll();
  EXPECT_EQ(CurveOf(component), nullptr);
  // Back to Target, so that the null curve below comes from the unknown index and not from the
  // internal standard.
  component.TypeIndex(component_type::Target);
  component.CurveIndex(curve_index{8});
  EXPECT_EQ(CurveOf(component), nullptr);
}

TEST(CalibrationCurve, PlotsEvenlyInItsOwnScale) {
  const Standards standards = {{1, {2}}, {100, {200}}};
  const struct {
    curve_index curve;
    // With 0, a linear plot ends at the highest standard and ignores the given end. With 1 it runs
    // from 0 to that end, even when this is below the highest standard.
    int useEnd;
    double end;
    // Logarithmic plots start at the lowest standard and are even in the logarithm, so the middle
    // of 1 and 1e4 is 100. There an end of 10 does not cut the plot short of the highest standard,
    // 100.
    std::array<double, 3> amounts;
  } cases[] = {
      {Linear, 0, 10, {0, 50, 100}},
      {Linear, 1, 10, {0, 5, 10}},
      {LinearLogLog, 1, 10, {1, 10, 100}},
      {LinearLogLog, 1, 1e4, {1, 100, 1e4}},
  };
  for (const auto& c : cases) {
    std::array<_kv_data_peak, 3> points;
    const auto curve = Fit(c.curve, standards);
    curve->PrepPlotData(points.data(), 3, c.useEnd, c.end);
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].mass, c.amounts[i], 1e-9);
      EXPECT_NEAR(points[i].intensity, 2 * c.amounts[i], 1e-9);
    }
    // Comes last because asking for a single point clears OK on the linear curve, though not on
    // the logarithmic one.
    curve->PrepPlotData(points.data(), 1, 0, 0);
    EXPECT_EQ(curve->OK(), c.curve == LinearLogLog);
  }
}

}  // namespace
}  // namespace Vexmoor::test
