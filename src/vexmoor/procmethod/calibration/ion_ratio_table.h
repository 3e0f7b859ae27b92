/*
 * Records the ion-ratio amounts of one measurement with its creator, creation time and raw file
 * name. All but the file name sits in one fixed-layout block, and the accessors convert between
 * that layout and the types callers use. Archiving hands over the block whole and then the name.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/fixed_text.h"
#include "vexmoor/core/record.h"
#include "vexmoor/core/user_stamp.h"
#include "vexmoor/procmethod/component/ion_ratio.h"

namespace Vexmoor {

struct ion_ratio_table {
  user_stamp created;
  // Fills bytes 108 to 111, so that the doubles start at a multiple of 8.
  std::int32_t padding108 = 0;
  IonRatioValues amounts{};
};
// The block is archived as one piece, so its layout must not shift: 112 bytes before the amounts
// and five doubles of 8 bytes make 152.
static_assert(sizeof(ion_ratio_table) == 152 && offsetof(ion_ratio_table, amounts) == 112);

/// The ion-ratio amounts of one measurement in a calibration file.
class CIonRatioTable : public CQDObject {
 public:
  /// Empties the name.
  int OnCreate() {
    m_rawfileName.Empty();
    return 1;
  }

  void GetTimeCreated(SYSTEMTIME& time) const { time = ToSystemTime(m_block.created.time); }
  void SetTimeCreated(const SYSTEMTIME& time) { m_block.created.time = ToFileTime(time); }
  /// The names are cut to 24 units.
  CString WhoCreatedLogon() const { return GetText(m_block.created.logon); }
  void WhoCreatedLogon(const CString& name) { SetText(m_block.created.logon, name); }
  CString WhoCreatedId() const { return GetText(m_block.created.id); }
  void WhoCreatedId(const CString& name) { SetText(m_block.created.id, name); }

  /// An index outside 0 to 4 reads 0 and stores nothing.
  double IonRatioAmount(int index) const {
    return IsIonRatioIndex(index) ? m_block.amounts[index] : 0.0;
  }
  void IonRatioAmount(int index, double amount) {
    if (IsIonRatioIndex(index)) m_block.amounts[index] = amount;
  }

  CString& RawfileName() { return m_rawfileName; }
  const CString& RawfileName() const { return m_rawfileName; }
  void RawfileName(const CString& text) { m_rawfileName = text; }

 private:
  void Transfer(Archive& ar) override {
    // The order is part of the stored format.
    ar.Block(m_block);
    ar.String(m_rawfileName);
  }

  ion_ratio_table m_block;
  CString m_rawfileName;
};

}  // namespace Vexmoor
