#include "vexmoor/raw/streams/inst_id.h"

namespace Vexmoor {

int CInstID::OnCreate() {
  *this = {};
  return 1;
}

void CInstID::Transfer(Archive& ar) {
  if (ar.Reading()) OnCreate();  // for what older revisions lack
  if (ar.IsStream()) {
    ar.Block(m_block);  // streams are younger than the short layout
  } else {
    ar.Block(m_block, {{45, 4}});
  }
  ar.List(m_channelLabels);
  ar.String(m_name);
  ar.String(m_model);
  ar.String(m_serialNumber);
  ar.String(m_softwareRev);
  ar.String(m_hardwareRev);
  if (ar.Since(32)) ar.String(m_flags);
  if (ar.Since(37)) {
    ar.String(m_xAxis);
    ar.String(m_yAxis);
  }
}

bool IsPRXSolenneFile(const CInstID& id) {
  const auto named = [&](std::u16string_view word) { return id.InstName().Find(word) >= 0; };
  return id.Flags().Find(u"high_res_precursors") >= 0 || named(u"Solenne") || named(u"Corvane") ||
         (named(u"PRX") && id.InstModel().CompareNoCase(u"Standard") != 0);
}

}  // namespace Vexmoor
