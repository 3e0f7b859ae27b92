#include "vexmoor/results/bracket/bracket.h"

namespace Vexmoor {

int CBracket::OnCreate() {
  m_quanFile = {};
  m_method = {};
  m_topRowNum = 0;
  return 1;
}

void CBracket::Transfer(Archive& ar) {
  ar.Block(m_block);
  if (ar.Since(28)) m_components.Transfer(ar);
  ar.List(m_selected);
  ar.List(m_samples);
  if (ar.Reading()) m_quanFile = {};
  if (CQuanFile* quantitation = QuanFile()) {
    quantitation->TransferEmbedded(ar);
  } else {
    CQuanFile().TransferEmbedded(ar);
  }
}

}  // namespace Vexmoor
