#include "vexmoor/raw/raw_seq_row.h"

#include "vexmoor/platform/arguments.h"
#include "vexmoor/raw/seq_row.h"

namespace Vexmoor {

int CRawSeqRow::OnCreate() {
  CSQDObject::OnCreate();
  Row(1);
  SampleType(static_cast<int>(eSampleType::StdClear));
  SampleName(u"Sample");
  SampleId(u"Sample ID");
  Comment(u"No Comment");
  for (std::size_t i = 0; i < kUserTexts; ++i) UserText(u"user", static_cast<int>(i));
  Instfile({});
  Methfile({});
  Rawfile({});
  Path({});
  return sizeof(Block);
}

int CRawSeqRow::OnConvert(ByteView view, std::uint64_t offset, int readOnly, WORD revision) {
  CSQDObject::OnConvert(view, offset, readOnly, revision);
  const Block& block = Get();
  m_sampleName = GetText(block.sampleName);
  m_sampleId = GetText(block.sampleId);
  m_comment = GetText(block.comment);
  m_instfile = GetText(block.instfile);
  m_methfile = GetText(block.methfile);
  m_rawfile = GetText(block.rawfile);
  m_path = GetText(block.path);
  for (std::size_t i = 0; i < kUserTexts; ++i) m_userTexts[i] = GetText(block.userTexts[i]);
  return sizeof(Block);
}

CString CRawSeqRow::UserText(int index) const { return detail::At(m_userTexts, index); }

void CRawSeqRow::UserText(const CString& text, int index) {
  SetText(detail::At(Edit().userTexts, index), text);
  detail::At(m_userTexts, index) = text;
}

}  // namespace Vexmoor
