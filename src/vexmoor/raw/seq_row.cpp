#include "vexmoor/raw/seq_row.h"

#include "vexmoor/core/fixed_text.h"
#include "vexmoor/platform/arguments.h"
#include "vexmoor/resources/strings.h"

namespace Vexmoor {

int CSeqRow::OnCreate() {
  *this = {};
  return 1;
}

const CString& CSeqRow::UserText(int index) const { return detail::At(m_userTexts, index); }

void CSeqRow::UserText(const CString& text, int index) { detail::At(m_userTexts, index) = text; }

const CString& CSeqRow::UserTextEx(int index) const {
  return m_extendedUserTexts[detail::Holds(m_extendedUserTexts, index) ? index : 0];
}

void CSeqRow::UserTextEx(const CString& text, int index) {
  if (detail::Holds(m_extendedUserTexts, index)) m_extendedUserTexts[index] = text;
}

CString& CSeqRow::TranslateSampleTypeToString(eSampleType type, CString& text) {
  const bool listed = type >= eSampleType::Unknown && type <= eSampleType::Program;
  text = listed ? LoadString(StringId::kSampleUnknown + static_cast<int>(type)) : CString();
  return text;
}

void CSeqRow::Transfer(Archive& ar) {
  ar.Block(m_block);
  for (CString* text : {&m_calLevel, &m_sampleName, &m_sampleId, &m_comment}) ar.String(*text);
  for (CString& text : m_userTexts) ar.String(text);
  for (CString* text : {&m_instFile, &m_methFile, &m_rawFile, &m_path}) ar.String(*text);

  if (ar.Since(25)) {
    ar.String(m_vial);
    ar.String(m_calibFile);
  } else {
    m_vial = GetText(m_block.oldVial);
    m_comment.Replace(u"\r", u" ");
    m_comment.Replace(u"\n", u" ");
  }
  if (ar.Since(41)) {
    ar.String(m_barcode);
    ar.Value(m_barcodeStatus);
  } else {
    m_barcode.Empty();
    m_barcodeStatus = 0;
  }
  if (ar.Since(58)) {
    for (CString& text : m_extendedUserTexts) ar.String(text);
  } else {
    m_extendedUserTexts = {};
  }
}

}  // namespace Vexmoor
