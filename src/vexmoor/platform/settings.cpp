/*
 * Reads the user's preferences and puts a default in place of what is missing or unusable. The
 * getters look up their key at each call, so a changed setting takes effect with the next one.
 * They return 1 whether the value was stored or is the default.
 */
#include "vexmoor/platform/settings.h"

#include <algorithm>
#include <limits>

#include "vexmoor/platform/places.h"

namespace Vexmoor {
namespace {

constexpr int kMaxDecimals = 15;

CTressalKey GeneralKey() { return {SettingsRoot::Preferences, u"General", 1}; }

int MassSpecInt(const CString& name, int fallback, int lowest = std::numeric_limits<int>::min(),
                int highest = std::numeric_limits<int>::max()) {
  // A failed read leaves the fallback in place. A stored value out of range is replaced, not
  // clamped: a mass precision of 20 gives 2, not 15.
  int value = fallback;
  GetMassSpecDefaultsKey().ReadInt(name, &value);
  return value >= lowest && value <= highest ? value : fallback;
}

double MassSpecPositive(const CString& name, double fallback) {
  double value = fallback;
  GetMassSpecDefaultsKey().ReadDouble(name, &value);
  return value > 0 ? value : fallback;
}

}  // namespace

CTressalKey GetMassSpecDefaultsKey() {
  return {SettingsRoot::Preferences, u"Mass Spec Defaults", 1};
}

int GetVexmoorMassPrecision(int& decimals) {
  decimals = MassSpecInt(u"Mass Precision", 2, 0, kMaxDecimals);
  return 1;
}

int GetVexmoorRetentionTimePrecision(int& decimals) {
  decimals = MassSpecInt(u"Retention Time Precision", 2, 0, kMaxDecimals);
  return 1;
}

int GetVexmoorMassResolution(double& tolerance) {
  tolerance = MassSpecPositive(u"Mass Tolerance", 0.5);
  return 1;
}

int GetVexmoorMassResolutionUnit(ToleranceUnit& unit) {
  CString name;
  GetMassSpecDefaultsKey().ReadString(u"Mass Tolerance Unit", &name);
  name.MakeLower();
  // A missing or unknown unit stays Amu. The name was put in lower case, so "PPM" matches as well.
  unit = ToleranceUnit::Amu;
  if (name == u"mmu") unit = ToleranceUnit::Mmu;
  if (name == u"ppm") unit = ToleranceUnit::Ppm;
  return 1;
}

int GetVexmoorUseUserMassResolution(int& use) {
  use = MassSpecInt(u"Use Mass Tolerance", 0, 0, 1);
  return 1;
}

int GetVexmoorMassDefect(int& defect1, double& mass1, int& defect2, double& mass2) {
  defect1 = MassSpecInt(u"Mass Defect 1", 0);
  mass1 = MassSpecPositive(u"Mass Defect Mass 1", 1.0);
  defect2 = MassSpecInt(u"Mass Defect 2", 0);
  mass2 = MassSpecPositive(u"Mass Defect Mass 2", 1000.0);
  return 1;
}

int GetVexmoorProcessingMode(int& mode) {
  // There is no range check here, so callers must expect any stored integer.
  mode = 0;
  GeneralKey().ReadInt(u"Processing Mode", &mode);
  return 1;
}

int GetVexmoorMethodPath(CString& folder) {
  // A stored but empty path counts as missing. Trailing slashes then go one by one, so
  // "/data/methods//" becomes "/data/methods".
  if (!GeneralKey().ReadString(u"Method Path", &folder) || folder.IsEmpty()) {
    folder = CString::FromPath(detail::DataFolder() / "methods");
  }
  while (folder.View().ends_with(u'/')) folder = folder.Left(folder.GetLength() - 1);
  return 1;
}

CDoubleValKey::CDoubleValKey(const CTressalKey& key, const CString& name, double value,
                             double minimum, double maximum)
    : m_value(value), m_minimum(minimum), m_maximum(maximum) {
  // The members already hold the defaults, and a read that fails leaves its member alone.
  key.ReadDouble(name, &m_value);
  key.ReadDouble(name + u" Minimum", &m_minimum);
  key.ReadDouble(name + u" Maximum", &m_maximum);
  // Bounds that cross are both given up, since one stored bound can also clash with the other's
  // default: a minimum of 200 against a maximum of 100 brings back 0.01 and 100.
  if (m_minimum > m_maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
  }
  // This needs ordered bounds, so it must follow the check above. A value of 0.001 becomes 0.01.
  m_value = std::min(std::max(m_value, m_minimum), m_maximum);
}

}  // namespace Vexmoor
