#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vexmoor/core/owning_map.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/procmethod/component/component.h"
#include "vexmoor/procmethod/peak/peak.h"
#include "vexmoor/results/find_candidate.h"
#include "vexmoor/results/qualifier_ion.h"
#include "vexmoor/results/quan/result_types.h"

namespace Vexmoor {

inline constexpr int kPeakTypes = 3;

/// The `client` bytes are only carried.
struct QuanResultsRow {
  std::array<std::byte, 100> client0{};
  eResultsType resultsType = eResultsType::Standard;
  ePeakType peakType = ePeakType::MethodSettings;
  std::array<std::byte, 4> client108{};
  std::int32_t sequenceIndex = 0;  ///< the `Row` number of the sample
  std::array<std::byte, 4> client116{};
  /// By peak type. The row keeps these; changing them has no effect.
  std::array<std::int32_t, kPeakTypes> peakPresent{};
  std::array<std::int32_t, kPeakTypes> componentPresent{};
  std::array<std::byte, 8> client144{};
};
static_assert(sizeof(QuanResultsRow) == 152 && offsetof(QuanResultsRow, peakPresent) == 120);

/// The result of one component in one sample. It has a slot for each `ePeakType`, which can hold a
/// peak, the settings that found it, find candidates and qualifier ions; the row owns them all.
///
/// A slot outside 0 to 2 reads as empty, and setting, adding or deleting there does nothing.
class CQuanResultsRow : public CQDObject {
 public:
  using Slot = IntOr<ePeakType>;

  CQuanResultsRow();
  /// A copy has the find candidates under the keys 0, 1, 2 and so on, and of the qualifier ions
  /// only those under the keys 0 to 4.
  CQuanResultsRow(const CQuanResultsRow& other);
  CQuanResultsRow& operator=(const CQuanResultsRow& other);
  CQuanResultsRow(CQuanResultsRow&&) noexcept;
  CQuanResultsRow& operator=(CQuanResultsRow&&) noexcept;
  ~CQuanResultsRow() override;

  /// Empties the slots and the texts, and returns to the method's peak type.
  int OnCreate();

  /// Shallow: compares the block and the texts, and nothing in the slots.
  bool operator==(const CQuanResultsRow& other) const {
    return SameBytes(m_block, other.m_block) && m_texts == other.m_texts;
  }

  QuanResultsRow& Info() { return m_block; }
  const QuanResultsRow& Info() const { return m_block; }
  /// The slot that counts.
  ePeakType PeakType() const { return m_block.peakType; }
  void PeakType(ePeakType value) { m_block.peakType = value; }

  const CString& ComponentName() const { return m_texts.componentName; }
  void ComponentName(const CString& text) { m_texts.componentName = text; }
  const CString& RawfileName() const { return m_texts.rawfileName; }
  void RawfileName(const CString& text) { m_texts.rawfileName = text; }
  const CString& LevelName() const { return m_texts.levelName; }
  void LevelName(const CString& text) { m_texts.levelName = text; }
  const CString& SampleName() const { return m_texts.sampleName; }
  void SampleName(const CString& text) { m_texts.sampleName = text; }
  const CString& SampleID() const { return m_texts.sampleID; }
  void SampleID(const CString& text) { m_texts.sampleID = text; }
  const CString& Units() const { return m_texts.units; }
  void Units(const CString& text) { m_texts.units = text; }

  // Null stands for an empty slot. The setters store a copy.

  CPeak* Peak() const { return Peak(PeakType()); }
  CPeak* Peak(ePeakType type) const;
  void Peak(const CPeak* peak, ePeakType type);
  void DeletePeak(ePeakType type) { Peak(nullptr, type); }
  CComponentIO* Component() const { return Component(PeakType()); }
  CComponentIO* Component(ePeakType type) const;
  void Component(const CComponentIO* component, ePeakType type);

  // Find candidates and qualifier ions are walked and stored by ascending key. Keys are not stored:
  // reading numbers them from 0. Adding takes over a record that was made with `new`, and destroys
  // the one that had the key; adding one that the row holds changes nothing, and one offered to a
  // slot that does not exist stays the caller's. Deleting destroys, and returns 0 when there was
  // none.

  int NumFindCandidates(Slot slot) const;
  CFindCandidate* GetFindCandidate(Slot slot, WORD key) const;
  void AddFindCandidate(Slot slot, WORD key, CFindCandidate* candidate);
  void AddOrReplaceFindCandidate(Slot slot, WORD key, CFindCandidate* candidate) {
    AddFindCandidate(slot, key, candidate);
  }
  int DeleteFindCandidate(Slot slot, WORD key);
  POSITION GetFindCandidateStartPosition(Slot slot) const;
  CFindCandidate* GetNextAssocFindCandidate(Slot slot, POSITION& pos) const;
  void DeleteFindCandidateArray(Slot slot);
  void DeleteAllFindCandidatesArrays();

  int NumQualifierIons(Slot slot) const;
  CQualifierIon* GetQualifierIon(Slot slot, WORD key) const;
  void AddQualifierIon(Slot slot, WORD key, CQualifierIon* ion);
  void AddOrReplaceQualifierIon(Slot slot, WORD key, CQualifierIon* ion) {
    AddQualifierIon(slot, key, ion);
  }
  int DeleteQualifierIon(Slot slot, WORD key);
  POSITION GetQualifierIonStartPosition(Slot slot) const;
  CQualifierIon* GetNextAssocQualifierIon(Slot slot, POSITION& pos) const;
  void DeleteQualifierIonArray(Slot slot);
  void DeleteAllQualifierIonsArrays();

 private:
  template <class T>
  using Numbered = detail::OwningMap<T, WORD>;

  /// What a slot holds.
  struct Finding;
  using Findings = std::array<Finding, kPeakTypes>;

  struct Texts {
    CString componentName;
    CString rawfileName;
    CString levelName;
    CString sampleName;
    CString sampleID;
    CString units;

    bool operator==(const Texts&) const = default;
  };

  /// For a slot that does not exist, these give an empty finding and null.
  const Finding& At(Slot slot) const;
  Finding* Find(Slot slot);
  /// Makes the slots when there are none yet.
  Findings& AllFindings();

  template <class T>
  void Add(Numbered<T> Finding::*records, Slot slot, WORD key, T* record);
  void MarkPresent(QuanResultsRow& block) const;

  void Transfer(Archive& ar) override;

  QuanResultsRow m_block;
  /// Null while every slot is empty.
  detail::Owner<Findings> m_findings;
  Texts m_texts;
};

}  // namespace Vexmoor
