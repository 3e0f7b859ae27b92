/*
 * Keeps one calibration measurement as a flat block of numbers and stamps, a peak and two texts.
 * The accessors work directly on these members without checking ranges, while the non-const
 * reference getters let a caller edit them in place. `Transfer` hands the same members to the
 * archive in a fixed order, which is therefore the stored layout of the record.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/fixed_text.h"
#include "vexmoor/core/user_stamp.h"
#include "vexmoor/procmethod/peak/peak.h"

namespace Vexmoor {

// The archive takes this block as one piece, so moving or resizing a field changes the stored
// format.
struct replicate_table {
  user_stamp created;
  std::int32_t padding108 = 0;
  double calibrateAmount = 0.0;
  std::int32_t exclude = 0;
  std::int32_t padding124 = 0;
};
// From `calibrateAmount` on, 112 + 8 + 4 + 4 = 128: the named paddings leave no unnamed gap at the
// end.
static_assert(sizeof(replicate_table) == 128 && offsetof(replicate_table, calibrateAmount) == 112);

/// One measurement in a calibration file: its peak, its raw file and its level.
class CReplicateTable : public CQDObject {
 public:
  /// Empties the two names.
  int OnCreate() {
    // The block and the peak keep their values here.
    m_rawfileName = m_levelName = CString();
    return 1;
  }

  void GetTimeCreated(SYSTEMTIME& time) const { time = ToSystemTime(m_block.created.time); }
  void SetTimeCreated(const SYSTEMTIME& time) { m_block.created.time = ToFileTime(time); }
  /// The names are cut to 24 units.
  CString WhoCreatedLogon() const { return GetText(m_block.created.logon); }
  void WhoCreatedLogon(const CString& name) { SetText(m_block.created.logon, name); }
  CString WhoCreatedId() const { return GetText(m_block.created.id); }
  void WhoCreatedId(const CString& name) { SetText(m_block.created.id, name); }

  double CalibrateAmount() const { return m_block.calibrateAmount; }
  void CalibrateAmount(double amount) { m_block.calibrateAmount = amount; }
  int Exclude() const { return m_block.exclude; }
  void Exclude(int exclude) { m_block.exclude = exclude; }

  CPeak& CalibratePeakInfo() { return m_peak; }
  const CPeak& CalibratePeakInfo() const { return m_peak; }
  /// Stores a copy.
  void CalibratePeakInfo(const CPeak* peak) { m_peak = detail::Pointee(peak); }

  CString& RawfileName() { return m_rawfileName; }
  const CString& RawfileName() const { return m_rawfileName; }
  void RawfileName(const CString& text) { m_rawfileName = text; }
  CString& LevelName() { return m_levelName; }
  const CString& LevelName() const { return m_levelName; }
  void LevelName(const CString& text) { m_levelName = text; }

 private:
  void Transfer(Archive& ar) override {
    // The calls must keep this order, or existing data would be read into the wrong members.
    ar.Block(m_block);
    ar.Record(m_peak);
    ar.String(m_rawfileName);
    ar.String(m_levelName);
  }

  replicate_table m_block;
  CPeak m_peak;
  CString m_rawfileName;
  CString m_levelName;
};

}  // namespace Vexmoor
