/*
 * Resets and transfers the autosampler record, and gives tray shapes their text. The block goes
 * before the tray name, and reading relies on the same order as writing.
 */
#include "vexmoor/raw/as_info.h"

namespace Vexmoor {

const char16_t* TranslateTrayShapeToString(eTrayShapes shape) {
  switch (shape) {
    case eTrayShapes::Rectangular: return u"rectangular";
    case eTrayShapes::Circular: return u"circular";
    case eTrayShapes::StaggeredOdd: return u"staggered odd";
    case eTrayShapes::StaggeredEven: return u"staggered even";
    case eTrayShapes::Unknown: return u"unknown";
  }
  return u"illegal";
}

int CASInfo::OnCreate() {
  *this = {};
  return 1;
}

void CASInfo::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.String(m_trayName);
}

}  // namespace Vexmoor
