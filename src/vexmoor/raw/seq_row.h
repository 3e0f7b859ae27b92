#pragma once

#include <array>

#include "vexmoor/core/record.h"

namespace Vexmoor {

enum class eSampleType : std::int32_t {
  Unknown = 0,
  Blank = 1,
  QC = 2,
  StdClear = 3,
  StdUpdate = 4,
  StdBracket = 5,
  StartBracket = 6,
  EndBracket = 7,
  Program = 8,
};

/// Which sample was measured, and how: a row of a sequence, which raw, quantitation and results
/// files repeat.
class CSeqRow : public CQDObject {
 public:
  static constexpr int kUserTexts = 5;
  static constexpr int kExtendedUserTexts = 15;

  int OnCreate();

  int Revision() const { return m_block.revision; }
  void Revision(int value) { m_block.revision = value; }
  int Row() const { return m_block.row; }
  void Row(int value) { m_block.row = value; }
  eSampleType SampleType() const { return m_block.sampleType; }
  void SampleType(eSampleType value) { m_block.sampleType = value; }
  double InjVol() const { return m_block.injVol; }
  void InjVol(double value) { m_block.injVol = value; }
  double SampleWeight() const { return m_block.sampleWeight; }
  void SampleWeight(double value) { m_block.sampleWeight = value; }
  double SampleVolume() const { return m_block.sampleVolume; }
  void SampleVolume(double value) { m_block.sampleVolume = value; }
  double IstdAmount() const { return m_block.istdAmount; }
  void IstdAmount(double value) { m_block.istdAmount = value; }
  double CdFactor() const { return m_block.cdFactor; }
  void CdFactor(double value) { m_block.cdFactor = value; }
  int BarcodeStatus() const { return m_barcodeStatus; }
  void BarcodeStatus(int value) { m_barcodeStatus = value; }

  const CString& CalLevel() const { return m_calLevel; }
  void CalLevel(const CString& text) { m_calLevel = text; }
  const CString& SampleName() const { return m_sampleName; }
  void SampleName(const CString& text) { m_sampleName = text; }
  const CString& SampleId() const { return m_sampleId; }
  void SampleId(const CString& text) { m_sampleId = text; }
  const CString& Comment() const { return m_comment; }
  void Comment(const CString& text) { m_comment = text; }
  const CString& InstFile() const { return m_instFile; }
  void InstFile(const CString& text) { m_instFile = text; }
  const CString& MethFile() const { return m_methFile; }
  void MethFile(const CString& text) { m_methFile = text; }
  const CString& RawFile() const { return m_rawFile; }
  void RawFile(const CString& text) { m_rawFile = text; }
  const CString& Path() const { return m_path; }
  void Path(const CString& text) { m_path = text; }
  const CString& Vial() const { return m_vial; }
  void Vial(const CString& text) { m_vial = text; }
  const CString& CalibFile() const { return m_calibFile; }
  void CalibFile(const CString& text) { m_calibFile = text; }
  const CString& Barcode() const { return m_barcode; }
  void Barcode(const CString& text) { m_barcode = text; }

  /// An index outside the five texts throws `std::invalid_argument`.
  const CString& UserText(int index) const;
  void UserText(const CString& text, int index);
  /// An index outside the fifteen texts reads text 0 and sets nothing.
  const CString& UserTextEx(int index) const;
  void UserTextEx(const CString& text, int index);

  /// Puts the type's label into `text`, which is empty for an unlisted type, and returns it.
  static CString& TranslateSampleTypeToString(eSampleType type, CString& text);

 private:
  struct Block {
    std::int32_t revision = 0;
    std::int32_t row = 1;
    eSampleType sampleType = eSampleType::Unknown;
    char16_t oldVial[6] = {};  // read below revision 25
    double injVol = 0;
    double sampleWeight = 0;
    double sampleVolume = 0;
    double istdAmount = 0;
    double cdFactor = 0;
  };
  static_assert(sizeof(Block) == 64);

  void Transfer(Archive& ar) override;

  Block m_block;
  CString m_calLevel;
  CString m_sampleName;
  CString m_sampleId;
  CString m_comment;
  CString m_instFile;
  CString m_methFile;
  CString m_rawFile;
  CString m_path;
  CString m_vial;
  CString m_calibFile;
  CString m_barcode;
  std::int32_t m_barcodeStatus = 0;
  std::array<CString, kUserTexts> m_userTexts;
  std::array<CString, kExtendedUserTexts> m_extendedUserTexts;
};

}  // namespace Vexmoor
