#pragma once

#include <array>
#include <cstddef>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/scanevent/mass_range.h"
#include "vexmoor/scanevent/reaction.h"

namespace Vexmoor {

/// The state of the tune program's dialogs, which the library only stores and copies. A compound
/// stream gets the block alone.
class CTuneDlgs : public CQDObject {
 public:
  /// Leaves five ranges in the second list and keeps everything else; returns 1.
  int OnCreate();

 private:
  static constexpr int kDefaultSecondRanges = 5;

  void Transfer(Archive& ar) override;

  std::array<std::byte, 208> m_block{};
  std::array<CString, 3> m_texts;
  QdraArray<CMSReaction> m_reactions;
  QdraArray<CMassRange> m_firstRanges;
  QdraArray<CMassRange> m_secondRanges = QdraArray<CMassRange>(kDefaultSecondRanges);
};

}  // namespace Vexmoor
