// Between frequency and mass. A, B and C are mass calibrators 2, 3 and 4 of the scan's event.
#pragma once

#include "vexmoor/platform/cxx20.h"

namespace Vexmoor::FTMS {

/// a / f + b / f² + c / f⁴.
double ConvertFreqToMass(double frequency, double a, double b, double c);

/// The inverse, exact when `a` or `c` is 0; `c` is ignored unless `a` is 0.
double ConvertMassToFreq(double mass, double a, double b, double c);

}  // namespace Vexmoor::FTMS
