// The user's choices for the whole data system, from which new records take their defaults. They
// are listed in docs/settings.md.
#pragma once

#include <cstdint>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/settings_key.h"

namespace Vexmoor {

/// The unit of a mass tolerance.
enum class ToleranceUnit : std::int32_t { Mmu = 0, Ppm = 1, Amu = 2 };

/// Each reader fills its outputs, with the default where the setting is missing or makes no sense,
/// and returns 1.
int GetVexmoorMassPrecision(int& decimals);
int GetVexmoorRetentionTimePrecision(int& decimals);
/// The mass tolerance and its unit.
int GetVexmoorMassResolution(double& tolerance);
int GetVexmoorMassResolutionUnit(ToleranceUnit& unit);
/// Nonzero when that tolerance goes before the one stored in a raw file.
int GetVexmoorUseUserMassResolution(int& use);
/// Two mass defects in mmu, each with the mass at which it applies.
int GetVexmoorMassDefect(int& defect1, double& mass1, int& defect2, double& mass2);
int GetVexmoorProcessingMode(int& mode);
/// The folder of the methods, without a separator at its end.
int GetVexmoorMethodPath(CString& folder);

/// The key that holds every setting above but the last two; always valid.
CTressalKey GetMassSpecDefaultsKey();

/// A number under a key, with its bounds, as they are at construction.
class CDoubleValKey {
 public:
  /// The defaults are those of "Mass Resolution", the half width of a single-mass chromatogram.
  CDoubleValKey(const CTressalKey& key, const CString& name, double value = 0.5,
                double minimum = 0.01, double maximum = 100.0);

  /// Always within the bounds.
  double Value() const { return m_value; }
  double Minimum() const { return m_minimum; }
  double Maximum() const { return m_maximum; }

 private:
  double m_value;
  double m_minimum;
  double m_maximum;
};

}  // namespace Vexmoor
