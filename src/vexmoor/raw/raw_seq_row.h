#pragma once

#include <array>
#include <cstddef>

#include "vexmoor/core/fixed_text.h"
#include "vexmoor/core/shared_record.h"

namespace Vexmoor {

/// A sample row of fixed width, which a client's processes share by its name. Numbers and the vial
/// are read live. The other texts are this object's own, whole as they were set or as `OnConvert`
/// found them; the shared record holds as much of them as fits.
class CRawSeqRow : public CSQDObject {
 public:
  CRawSeqRow(const CString& prefix, int readOnly)
      : CSQDObject(sizeof(Block), u"QDRA_RAWSEQROW", prefix, readOnly) {}

  /// Both return the record's size.
  int OnCreate();
  int OnConvert(ByteView view, std::uint64_t offset, int readOnly, WORD revision);

  int Revision() const { return Get().revision; }
  void Revision(int value) { Edit().revision = value; }
  int Row() const { return Get().row; }
  void Row(int value) { Edit().row = value; }
  int SampleType() const { return Get().sampleType; }
  void SampleType(int value) { Edit().sampleType = value; }
  int CalLevel() const { return Get().calLevel; }
  void CalLevel(int value) { Edit().calLevel = value; }
  double InjVol() const { return Get().injVol; }
  void InjVol(double value) { Edit().injVol = value; }
  double SampleWeight() const { return Get().sampleWeight; }
  void SampleWeight(double value) { Edit().sampleWeight = value; }
  double SampleVolume() const { return Get().sampleVolume; }
  void SampleVolume(double value) { Edit().sampleVolume = value; }
  double IstdAmount() const { return Get().istdAmount; }
  void IstdAmount(double value) { Edit().istdAmount = value; }
  double CdFactor() const { return Get().cdFactor; }
  void CdFactor(double value) { Edit().cdFactor = value; }

  CString Vial() const { return GetText(Get().vial); }
  void Vial(const CString& text) { SetText(Edit().vial, text.Left(kVialLength)); }
  CString SampleName() const { return m_sampleName; }
  void SampleName(const CString& text) { SetText(Edit().sampleName, m_sampleName = text); }
  CString SampleId() const { return m_sampleId; }
  void SampleId(const CString& text) { SetText(Edit().sampleId, m_sampleId = text); }
  CString Comment() const { return m_comment; }
  void Comment(const CString& text) { SetText(Edit().comment, m_comment = text); }
  CString Instfile() const { return m_instfile; }
  void Instfile(const CString& text) { SetText(Edit().instfile, m_instfile = text); }
  CString Methfile() const { return m_methfile; }
  void Methfile(const CString& text) { SetText(Edit().methfile, m_methfile = text); }
  CString Rawfile() const { return m_rawfile; }
  void Rawfile(const CString& text) { SetText(Edit().rawfile, m_rawfile = text); }
  CString Path() const { return m_path; }
  void Path(const CString& text) { SetText(Edit().path, (m_path = text).Left(kPathLength)); }
  /// An index outside 0 to 4 throws `std::invalid_argument`.
  CString UserText(int index) const;
  void UserText(const CString& text, int index);

 private:
  static constexpr int kVialLength = 3;
  static constexpr int kPathLength = 24;
  static constexpr std::size_t kUserTexts = 5;

  struct Block {
    std::int32_t revision = 0;
    std::int32_t row = 0;
    std::int32_t sampleType = 0;
    char16_t vial[6] = {};
    double injVol = 0;
    std::int32_t calLevel = 0;
    std::int32_t padding = 0;
    double sampleWeight = 0;
    double sampleVolume = 0;
    double istdAmount = 0;
    double cdFactor = 0;
    char16_t sampleName[40] = {};
    char16_t sampleId[15] = {};
    char16_t comment[512] = {};
    char16_t userTexts[kUserTexts][50] = {};
    char16_t instfile[256] = {};
    char16_t methfile[256] = {};
    char16_t rawfile[256] = {};
    char16_t path[27] = {};
  };
  static_assert(sizeof(Block) == 3296 && offsetof(Block, userTexts) == 1206);

  const Block& Get() const { return *reinterpret_cast<const Block*>(Bytes().data()); }
  Block& Edit() { return *reinterpret_cast<Block*>(MutableBytes().data()); }

  CString m_sampleName;
  CString m_sampleId;
  CString m_comment;
  CString m_instfile;
  CString m_methfile;
  CString m_rawfile;
  CString m_path;
  std::array<CString, kUserTexts> m_userTexts;
};

}  // namespace Vexmoor
