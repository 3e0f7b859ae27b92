/*
 * Converts between frequency and mass by closed formulas; the way back takes the root of a
 * quadratic that has the plus sign.
 */
#include "vexmoor/scan/ftms/frequency.h"

#include <cmath>

namespace Vexmoor::FTMS {

double ConvertFreqToMass(double frequency, double a, double b, double c) {
  const double square = frequency * frequency;
  return a / frequency + b / square + c / (square * square);
}

double ConvertMassToFreq(double mass, double a, double b, double c) {
  // Without a, the equation is quadratic in the square of the frequency, hence the outer root.
  if (a == 0) return std::sqrt((b + std::sqrt(b * b + 4 * c * mass)) / (2 * mass));
  return (a + std::sqrt(a * a + 4 * b * mass)) / (2 * mass);
}

}  // namespace Vexmoor::FTMS
