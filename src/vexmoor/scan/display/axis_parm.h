#pragma once

#include <cstdint>

#include "vexmoor/scan/display/display_types.h"

namespace Vexmoor {

struct axisparms {
  showAxisLabel ShowAxisLabel = showAxisLabel::Default;
  std::int32_t OffsetAxis = 0;  ///< 1 sets the axis off from the data, by `OffsetAmt`.
  double OffsetAmt = 0.2;
};
static_assert(sizeof(axisparms) == 16);

/// One axis of a chromatogram or spectrum view.
class CAxisParm : public CQDObject {
 public:
  CAxisParm() = default;
  /// With the label from the string table.
  CAxisParm(UINT labelId, double offset);

  /// Restores the block's defaults. The label stays.
  int OnCreate();

  axisparms& rAxisParmInfo() { return m_block; }
  const axisparms& rAxisParmInfo() const { return m_block; }
  void ShowAxisLabel(showAxisLabel show) { m_block.ShowAxisLabel = show; }
  void OffsetAxis(int offset) { m_block.OffsetAxis = offset; }
  void OffsetAmt(double amount) { m_block.OffsetAmt = amount; }

  const CString& Label() const { return m_label; }
  void Label(const CString& label) { m_label = label; }
  /// Takes the label from the string table.
  void Label(UINT id);

 private:
  void Transfer(Archive& ar) override;

  axisparms m_block;
  CString m_label;
};

}  // namespace Vexmoor
