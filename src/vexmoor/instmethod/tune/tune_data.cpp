/*
 * Reads and writes tune data and brings values from older revisions up to date. The plain values
 * come first and are corrected at once; a compound stream ends there, while a flat file goes on
 * with the lines and voltages.
 */
#include "vexmoor/instmethod/tune/tune_data.h"

#include <algorithm>
#include <limits>

namespace Vexmoor {

namespace {

constexpr double kMinSheathGasFlow = 20.0;
constexpr std::int64_t kVoltagesInRow = 10;

}  // namespace

int CTuneData::OnCreate() {
  m_lines.fill(CSlopeInt());
  m_voltages.SetSize(kDefaultVoltages);
  return 1;
}

int CTuneData::VoltageIndex(int row, int column) {
  // Row 1, column 3 gives 13. The sum is formed in 64 bits and clamped, so a huge row cannot wrap
  // round to a valid index.
  return static_cast<int>(
      std::clamp<std::int64_t>(row * kVoltagesInRow + column, -1, std::numeric_limits<int>::max()));
}

void CTuneData::Transfer(Archive& ar) {
  // Before revision 3 the block was 216 bytes long and lacked the last two flags.
  ar.Block(m_block, {{3, 216}});
  if (ar.Reading()) Upgrade(ar.Revision());
  if (ar.IsStream()) return;
  for (CSlopeInt& line : m_lines) ar.Record(line);
  ar.List(m_voltages);
}

void CTuneData::Upgrade(WORD revision) {
  if (revision < 3) InjWaveformFlag(0);
  // Replaces even a value that revisions 3 to 5 did store.
  if (revision < 6) AGCOn(1);
  // Older revisions stored this value with the opposite sign for negative polarity.
  if (revision < 10 && Polarity() == polarity::Negative) TubeAdjust(-TubeAdjust());
  if (SheathGasFlow() < kMinSheathGasFlow) SheathGasFlow(kMinSheathGasFlow);
}

int CArrTuneData::OnCreate() {
  NumTuneData(0);
  return 1;
}

void CArrTuneData::Transfer(Archive& ar) {
  if (!ar.IsStream()) ar.List(m_list);
}

}  // namespace Vexmoor
