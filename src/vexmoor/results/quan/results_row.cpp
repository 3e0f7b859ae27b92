/*
 * Keeps a row's three slots in one array that is made when first needed, and stores them with the
 * row's block and texts. Reading goes through `At`, which never makes the array, and changes go
 * through `Find`, which does. Peaks and components are copied in, while candidates and ions are
 * taken over from the caller. The presence flags in the block are derived from the slots, so code
 * that sets or drops a peak or component calls `MarkPresent` afterwards.
 */
#include "vexmoor/results/quan/results_row.h"

#include <algorithm>
#include <limits>

namespace Vexmoor {
namespace {

/// A component is confirmed by at most this many ions.
constexpr WORD kCopiedIonKeys = 5;
// The sum is an int, so it gives 65536, one for each key from 0 to 65535, and does not wrap to 0.
constexpr int kKeyCount = std::numeric_limits<WORD>::max() + 1;

bool Exists(CQuanResultsRow::Slot slot) { return slot.number >= 0 && slot.number < kPeakTypes; }

// Passing the held object itself changes nothing, and null empties the holder. The copy is
// complete before the old object is destroyed, so a copy that throws leaves the old one in place.
template <class T>
void HoldCopy(std::unique_ptr<T>& held, const T* source) {
  if (source != held.get()) held = source ? std::make_unique<T>(*source) : nullptr;
}

/// The number of slots, then each through `transfer(index)`.
void TransferSlots(Archive& ar, const auto& transfer) {
  // Writing stores 3; reading replaces it with the stored number. With a stored 2, the third slot
  // stays empty, and more than 3 would run past the array.
  int count = kPeakTypes;
  ar.Value(count);
  if (count < 0 || count > kPeakTypes) ThrowCorrupt("a result has more slots than peak types");
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) transfer(i);
}

// Writing dereferences `record`, so `present` must agree with the pointer; `Transfer` ensures that
// by deriving the flags just before.
template <class T>
void TransferIfPresent(Archive& ar, std::unique_ptr<T>& record, int present) {
  if (!present) return;
  if (ar.Reading()) record = detail::NewToBeRead<T>();
  ar.Record(*record);
}

// Only the count and the records are stored: keys 2, 5 and 9 come back as 0, 1 and 2.
template <class T>
void TransferNumbered(Archive& ar, detail::OwningMap<T, WORD>& records) {
  const int count = ar.Count(records.Count());
  if (!ar.Reading()) {
    for (const auto& entry : records) ar.Record(*entry.second);
    return;
  }
  // One record more than this would wrap its key to 0 and collide with the first.
  if (count > kKeyCount) ThrowCorrupt("a result has more records than keys");
  for (int key = 0; key < count; ++key) {
    auto record = std::make_unique<T>();
    ar.Record(*record);
    records.Put(static_cast<WORD>(key), std::move(record));
  }
}

}  // namespace

// The header only declares this type, so the members that create or destroy slots are defined
// below it.
struct CQuanResultsRow::Finding {
  std::unique_ptr<CPeak> peak;
  std::unique_ptr<CComponentIO> component;
  Numbered<CFindCandidate> candidates;
  Numbered<CQualifierIon> ions;
};

CQuanResultsRow::CQuanResultsRow() = default;
CQuanResultsRow::CQuanResultsRow(CQuanResultsRow&&) noexcept = default;
CQuanResultsRow& CQuanResultsRow::operator=(CQuanResultsRow&&) noexcept = default;
CQuanResultsRow::~CQuanResultsRow() = default;

// A source without slots gives a copy without slots. Candidates under 3 and 7 arrive under 0 and
// 1, while ions under 0, 2 and 6 arrive as 0 and 2.
CQuanResultsRow::CQuanResultsRow(const CQuanResultsRow& other)
    : CQDObject(other), m_block(other.m_block), m_texts(other.m_texts) {
  for (std::size_t i = 0; other.m_findings && i < other.m_findings->size(); ++i) {
    const Finding& source = (*other.m_findings)[i];
    Finding& copy = AllFindings()[i];
    HoldCopy(copy.peak, source.peak.get());
    HoldCopy(copy.component, source.component.get());
    WORD nextKey = 0;
    for (const auto& [key, candidate] : source.candidates) {
      copy.candidates.Put(nextKey++, std::make_unique<CFindCandidate>(*candidate));
    }
    for (const auto& [key, ion] : source.ions) {
      if (key < kCopiedIonKeys) copy.ions.Put(key, std::make_unique<CQualifierIon>(*ion));
    }
  }
  MarkPresent(m_block);
}

// Copies first and then moves, so a failed copy leaves this row as it was. Without the self test,
// assigning a row to itself would renumber its candidates and drop ions with keys above 4.
CQuanResultsRow& CQuanResultsRow::operator=(const CQuanResultsRow& other) {
  if (this != &other) *this = CQuanResultsRow(other);
  return *this;
}

// The rest of the block, such as `sequenceIndex` and the client bytes, stays. The flags are
// renewed last, when the slots are gone, and so become 0.
int CQuanResultsRow::OnCreate() {
  m_findings = nullptr;
  m_texts = {};
  m_block.peakType = ePeakType::MethodSettings;
  MarkPresent(m_block);
  return 1;
}

CPeak* CQuanResultsRow::Peak(ePeakType type) const { return At(type).peak.get(); }

CComponentIO* CQuanResultsRow::Component(ePeakType type) const { return At(type).component.get(); }

void CQuanResultsRow::Peak(const CPeak* peak, ePeakType type) {
  if (Finding* finding = Find(type)) HoldCopy(finding->peak, peak);
  MarkPresent(m_block);
}

void CQuanResultsRow::Component(const CComponentIO* component, ePeakType type) {
  if (Finding* finding = Find(type)) HoldCopy(finding->component, component);
  MarkPresent(m_block);
}

// Looks through all three slots, since a second owner of the same pointer would destroy it twice.
// A record held in slot 0 and offered to slot 2 stays in slot 0 under its old key.
template <class T>
void CQuanResultsRow::Add(Numbered<T> Finding::*records, Slot slot, WORD key, T* record) {
  Finding* finding = Find(slot);
  if (!finding) return;
  const auto holds = [&](const Finding& f) { return (f.*records).Holds(&detail::Pointee(record)); };
  if (std::ranges::none_of(*m_findings, holds))
    (finding->*records).Put(key, std::unique_ptr<T>(record));
}

void CQuanResultsRow::AddFindCandidate(Slot slot, WORD key, CFindCandidate* candidate) {
  Add(&Finding::candidates, slot, key, candidate);
}

int CQuanResultsRow::DeleteFindCandidate(Slot slot, WORD key) {
  Finding* finding = Find(slot);
  return finding && finding->candidates.Delete(key);
}

void CQuanResultsRow::DeleteFindCandidateArray(Slot slot) {
  if (Finding* finding = Find(slot)) finding->candidates.Clear();
}

// Needs no `MarkPresent`, as the flags cover just peaks and components.
void CQuanResultsRow::DeleteAllFindCandidatesArrays() {
  if (m_findings)
    for (Finding& finding : *m_findings) finding.candidates.Clear();
}

void CQuanResultsRow::AddQualifierIon(Slot slot, WORD key, CQualifierIon* ion) {
  Add(&Finding::ions, slot, key, ion);
}

int CQuanResultsRow::DeleteQualifierIon(Slot slot, WORD key) {
  Finding* finding = Find(slot);
  return finding && finding->ions.Delete(key);
}

void CQuanResultsRow::DeleteQualifierIonArray(Slot slot) {
  if (Finding* finding = Find(slot)) finding->ions.Clear();
}

void CQuanResultsRow::DeleteAllQualifierIonsArrays() {
  if (m_findings)
    for (Finding& finding : *m_findings) finding.ions.Clear();
}

// The shared empty finding lets the getters answer null or 0 without a test of their own.
const CQuanResultsRow::Finding& CQuanResultsRow::At(Slot slot) const {
  static const Finding kEmpty;
  return Exists(slot) && m_findings ? (*m_findings)[static_cast<std::size_t>(slot.number)] : kEmpty;
}

CQuanResultsRow::Finding* CQuanResultsRow::Find(Slot slot) {
  return Exists(slot) ? &AllFindings()[static_cast<std::size_t>(slot.number)] : nullptr;
}

CQuanResultsRow::Findings& CQuanResultsRow::AllFindings() {
  if (!m_findings) m_findings = std::make_unique<Findings>();
  return *m_findings;
}

// Fills the block it is given, so that `Transfer` can correct a copy while writing and leave the
// row's own block alone.
void CQuanResultsRow::MarkPresent(QuanResultsRow& block) const {
  for (std::size_t i = 0; i < kPeakTypes; ++i) {
    block.peakPresent[i] = m_findings && (*m_findings)[i].peak != nullptr;
    block.componentPresent[i] = m_findings && (*m_findings)[i].component != nullptr;
  }
}

void CQuanResultsRow::Transfer(Archive& ar) {
  // Must come before `findings` is bound, because the assignment replaces the slots. Starting
  // afresh also leaves empty whatever an older revision does not store.
  if (ar.Reading()) *this = CQuanResultsRow();
  Findings& findings = AllFindings();
  QuanResultsRow stored = m_block;
  MarkPresent(stored);  // a client can have overwritten the flags through `Info`
  ar.Block(stored, {{61, 144}});
  // Components are stored ahead of peaks, although the block lists the peak flags first.
  TransferSlots(ar, [&](std::size_t i) {
    TransferIfPresent(ar, findings[i].component, stored.componentPresent[i]);
  });
  TransferSlots(
      ar, [&](std::size_t i) { TransferIfPresent(ar, findings[i].peak, stored.peakPresent[i]); });
  if (ar.Reading()) {
    m_block = stored;
    // A stored flag can lack its object: with a slot count of 2, a set flag for the third slot
    // goes back to 0.
    MarkPresent(m_block);
  }

  ar.String(m_texts.componentName);
  ar.String(m_texts.rawfileName);
  ar.String(m_texts.levelName);
  if (ar.Since(59)) {
    ar.String(m_texts.sampleName);
    ar.String(m_texts.sampleID);
    ar.String(m_texts.units);
  }
  if (ar.Since(29)) {
    TransferSlots(ar, [&](std::size_t i) { TransferNumbered(ar, findings[i].candidates); });
    TransferSlots(ar, [&](std::size_t i) { TransferNumbered(ar, findings[i].ions); });
  }
}

int CQuanResultsRow::NumFindCandidates(Slot slot) const { return At(slot).candidates.Count(); }

CFindCandidate* CQuanResultsRow::GetFindCandidate(Slot slot, WORD key) const {
  return At(slot).candidates.Find(key);
}

POSITION CQuanResultsRow::GetFindCandidateStartPosition(Slot slot) const {
  return At(slot).candidates.Start();
}

// `pos` belongs to one slot's records, so a walk passes the same slot throughout.
CFindCandidate* CQuanResultsRow::GetNextAssocFindCandidate(Slot slot, POSITION& pos) const {
  return At(slot).candidates.Next(pos);
}

int CQuanResultsRow::NumQualifierIons(Slot slot) const { return At(slot).ions.Count(); }

CQualifierIon* CQuanResultsRow::GetQualifierIon(Slot slot, WORD key) const {
  return At(slot).ions.Find(key);
}

POSITION CQuanResultsRow::GetQualifierIonStartPosition(Slot slot) const {
  return At(slot).ions.Start();
}

CQualifierIon* CQuanResultsRow::GetNextAssocQualifierIon(Slot slot, POSITION& pos) const {
  return At(slot).ions.Next(pos);
}

}  // namespace Vexmoor
