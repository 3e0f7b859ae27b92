/*
 * Keeps one proposal of a library search: its scores, two texts, the structure, the reference
 * spectrum and a list of synonyms. The numbers sit in a fixed 24-byte block that is compared and
 * archived as bytes, while the other members are compared and archived one by one. The index
 * operators of a hit address its synonyms.
 */
#pragma once

#include <cstdint>

#include "vexmoor/procmethod/peak/spectrum_data.h"
#include "vexmoor/procmethod/peak/structure_data.h"
#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor {

// The field order is the stored order. Both similarity numbers and the library number start at -1,
// which keeps a default apart from a value of 0.
struct hit_info {
  std::int32_t similarityNumber = -1;
  std::int32_t reverseSimilarityNumber = -1;
  std::int32_t hitProbability = 0;
  std::int32_t libraryIdentificationNumber = -1;
  std::int32_t otherDBs = 0;
  BYTE thresholdHit = 0;
  // Spells out the bytes after `thresholdHit` (5 * 4 + 1 = 21, up to 24) so that they start as
  // zero; unnamed padding could hold anything and make equal hits compare unequal.
  BYTE padding21[3]{};
};
static_assert(sizeof(hit_info) == 24);

/// A compound that a library search has proposed for the spectrum of a peak.
class CHitData : public CQDObject {
 public:
  /// Restores the defaults of the scores and the two texts.
  int OnCreate();

  int SimilarityNumber() const { return m_block.similarityNumber; }
  void SimilarityNumber(int value) { m_block.similarityNumber = value; }
  int ReverseSimilarityNumber() const { return m_block.reverseSimilarityNumber; }
  void ReverseSimilarityNumber(int value) { m_block.reverseSimilarityNumber = value; }
  int HitProbability() const { return m_block.hitProbability; }
  void HitProbability(int value) { m_block.hitProbability = value; }
  int LibraryIdentificationNumber() const { return m_block.libraryIdentificationNumber; }
  void LibraryIdentificationNumber(int value) { m_block.libraryIdentificationNumber = value; }
  int OtherDBs() const { return m_block.otherDBs; }
  void OtherDBs(int value) { m_block.otherDBs = value; }
  // Any non-zero byte reads as true, though the setter stores only 0 or 1.
  bool ThresholdHit() const { return m_block.thresholdHit != 0; }
  void ThresholdHit(bool value) { m_block.thresholdHit = value; }
  const CString& LibraryName() const { return m_libraryName; }
  void LibraryName(const CString& text) { m_libraryName = text; }
  const CString& Comment() const { return m_comment; }
  void Comment(const CString& text) { m_comment = text; }

  // The non-const overload gives access in place: changes made through it alter this hit and how
  // it compares.
  CStructureData& StructureData() { return m_structure; }
  const CStructureData& StructureData() const { return m_structure; }
  CSpectrumData& SpectrumData() { return m_spectrum; }
  const CSpectrumData& SpectrumData() const { return m_spectrum; }

  int GetSynonymCount() const { return m_synonyms.GetSize(); }
  void SetSynonymCount(int count) { m_synonyms.SetSize(count); }
  CString& operator[](int index) { return m_synonyms[index]; }
  const CString& operator[](int index) const { return m_synonyms[index]; }
  /// Appends a copy.
  void AddSynonym(const CString* text) { m_synonyms.Add(detail::Pointee(text)); }
  void DeleteSynonym(int index) { m_synonyms.RemoveAt(index); }
  void DeleteAllSynonyms() { m_synonyms.SetSize(0); }

  bool operator==(const CHitData& other) const;

 private:
  void Transfer(Archive& ar) override;

  hit_info m_block;
  CString m_libraryName;
  CString m_comment;
  CStructureData m_structure;
  CSpectrumData m_spectrum;
  QdraArray<CString> m_synonyms;
};

}  // namespace Vexmoor
