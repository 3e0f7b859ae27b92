/*
 * Keeps a document's list of brackets beside its sequence, its information records and its audit
 * trail, and builds that list from a sequence. `CountBrackets` takes the cuts from the cutting
 * rules, appends a bracket for each and lists its rows as samples. Lookups go through `Bracket`,
 * which returns null for an index outside the list; its callers turn that into an exception, a
 * default value or no action. Deleted brackets move to `m_deleted`, from which `InsertBracket` can
 * take them back.
 */
#include "vexmoor/results/bracket/vqn_file.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "vexmoor/core/owning_map.h"
#include "vexmoor/results/bracket/cutting.h"

namespace Vexmoor {
namespace {

constexpr const char* kNoSuchBracket = "The index is outside the list of brackets.";

void AppendSample(CBracket& bracket, int row, int number) {
  CBracketSample sample;
  sample.SampleFileRow(row);
  sample.BracketListNum(number);
  bracket.AppendBracketSample(sample);
}

// Adds one sample for each row of the bracket's range, numbered from 0: a start of 4 and an end of
// 6 give rows 4, 5 and 6 with the numbers 0, 1 and 2. Samples already listed stay in front.
// Without a sequence, the bracket's end is taken as it stands.
void FillWithSamples(CBracket& bracket, const CSequence* sequence) {
  const int first = std::max(bracket.Start(), 0);
  const int last = sequence ? std::min(bracket.End(), sequence->Rows() - 1) : bracket.End();
  // The wider counter can step past an end that is the largest `int`, where an `int` would
  // overflow.
  for (std::int64_t row = first; row <= last; ++row) {
    AppendSample(bracket, static_cast<int>(row), static_cast<int>(row - first));
  }
}

}  // namespace

CVQNFile::CVQNFile()
    : CBaseIO(CString(), DocumentType::kQuantitationBrackets, {.temporary = 1}),
      m_deleted(new detail::Displaced<CBracket>) {
  OnInitialStartup();
}

CVQNFile::CVQNFile(const CString& path, int readOnly)
    : CBaseIO(path, DocumentType::kQuantitationBrackets, {.readOnly = readOnly}),
      m_deleted(new detail::Displaced<CBracket>) {
  OnInitialStartup();
}

CVQNFile::CVQNFile(const CBaseIO* parent, DWORD offset)
    : CBaseIO(parent, DocumentType::kQuantitationBrackets, offset),
      m_deleted(new detail::Displaced<CBracket>) {
  OnInitialStartup();
}

CVQNFile::CVQNFile(const CVQNFile& other)
    : CBaseIO(CString(), DocumentType::kQuantitationBrackets, {}),
      m_deleted(new detail::Displaced<CBracket>) {
  *this = other;
}

CVQNFile& CVQNFile::operator=(const CVQNFile& other) {
  // Needed because emptying the list would otherwise destroy the very brackets that are to be
  // copied.
  if (this == &other) return *this;
  m_records = other.m_records;
  EmptyBrackets();
  for (const auto& bracket : other.m_brackets) AppendBracket(bracket.get());
  return *this;
}

// Finishes here because the members and this class's `Transfer` are out of reach once the base
// destructor runs.
CVQNFile::~CVQNFile() { OnFinish(0); }

void CVQNFile::InitializeInternalData() { m_records = Records(); }

// Serves reading and writing alike, so the order of these steps is the order in the stored data.
void CVQNFile::Transfer(Archive& ar) {
  ar.Record(m_records.bracketInfo);
  ar.Record(m_records.quanInfo);
  ar.List(m_brackets, [&](std::unique_ptr<CBracket>& bracket) {
    // A record needs an object to be read into, so an empty entry gets its bracket first; an
    // existing one is used again.
    if (!bracket) bracket = std::make_unique<CBracket>();
    ar.Record(*bracket);
  });
  m_records.sequence.TransferEmbedded(ar);
  ar.Record(m_records.auditTrail);
}

int CVQNFile::GetNumBrackets() const { return static_cast<int>(m_brackets.size()); }

void CVQNFile::EmptyBrackets() { m_brackets.clear(); }

// The list holds pointers, so the returned reference stays valid when the list grows, until the
// bracket itself is destroyed.
CBracket& CVQNFile::AppendNewBracket() {
  return *m_brackets.emplace_back(std::make_unique<CBracket>());
}

CBracket* CVQNFile::Bracket(int bracket) const {
  const bool listed = bracket >= 0 && bracket < GetNumBrackets();
  return listed ? m_brackets[static_cast<std::size_t>(bracket)].get() : nullptr;
}

CBracket& CVQNFile::Listed(int bracket) const {
  CBracket* listed = Bracket(bracket);
  if (!listed) throw std::invalid_argument(kNoSuchBracket);
  return *listed;
}

void CVQNFile::InsertBracket(int index, const CBracket* bracket) {
  if (!bracket) return;
  // An index equal to the number of brackets is allowed and appends. The test comes before
  // `Reclaim`, so a bad index takes nothing out of `m_deleted`.
  if (index < 0 || index > GetNumBrackets()) throw std::invalid_argument(kNoSuchBracket);
  // A bracket that `m_deleted` gives back returns to the list as the same object; any other is
  // copied, and the caller keeps its own.
  std::unique_ptr<CBracket> own = m_deleted->Reclaim(bracket);
  if (!own) own = std::make_unique<CBracket>(*bracket);
  m_brackets.insert(m_brackets.begin() + index, std::move(own));
}

void CVQNFile::DeleteBracket(int index) {
  if (!Bracket(index)) throw std::invalid_argument(kNoSuchBracket);
  const auto entry = m_brackets.begin() + index;
  // Ownership is moved out before the entry is erased, so erasing destroys no bracket, and
  // `m_deleted` takes it over alive.
  std::unique_ptr<CBracket> bracket = std::move(*entry);
  m_brackets.erase(entry);
  m_deleted->Keep(std::move(bracket));
}

// The new brackets go behind those already listed. A null or empty sequence changes nothing, not
// even the bracket type, and this test also ensures the rows that `CutIntoBrackets` requires.
void CVQNFile::CountBrackets(const CSequence* sequence) {
  if (!sequence || sequence->Rows() == 0) return;
  SetCurrentBracketType(sequence->BracketType());
  for (const detail::Cut& cut : detail::CutIntoBrackets(*sequence)) {
    CBracket& bracket = AppendNewBracket();
    bracket.Start(cut.start);
    bracket.End(cut.end);
    bracket.OverlapWithNext(cut.overlapsNext);
    bracket.StartOverlap(cut.startOverlap);
    bracket.EndOverlap(cut.endOverlap);
    FillWithSamples(bracket, sequence);
  }
}

// Uses the ranges that the brackets already have and does not cut the sequence again.
void CVQNFile::FillBracketList(const CSequence* sequence) {
  for (const auto& bracket : m_brackets) FillWithSamples(*bracket, sequence);
}

// Leaves a single bracket, whose default range is row 0 alone. Its one sample has the number 1,
// whereas `FillWithSamples` counts from 0.
void CVQNFile::SetBracketForRst() {
  EmptyBrackets();
  AppendSample(AppendNewBracket(), /*row=*/0, /*number=*/1);
}

int CVQNFile::FindNextSampleOfTypes(const CSequence* sequence, eSampleType one, eSampleType other,
                                    int from) {
  return sequence ? detail::NextRowOf(*sequence, from, one, other) : detail::kNoRow;
}

int CVQNFile::FindNextSampleNotOfTypes(const CSequence* sequence, eSampleType one,
                                       eSampleType other, int from) {
  return sequence ? detail::NextRowNotOf(*sequence, from, one, other) : detail::kNoRow;
}

int CVQNFile::IsSampleOfType(const CSequence* sequence, eSampleType type, int row) {
  return sequence && detail::IsRowOf(*sequence, row, type);
}

// Returns a position in the bracket's list of samples, not a row of the sequence. For a bracket
// that is not listed the size is -1, so the loop does not run and the result is -1.
int CVQNFile::GetSeqRowGivenSampleListNum(int row, int bracket) const {
  for (int i = 0; i < SizeOfSampleList(bracket); ++i) {
    if (GetSampleListNum(i, bracket) == row) return i;
  }
  return -1;
}

int CVQNFile::HighestSampleListNum() const {
  // Starts without a value, so that a list without samples gives `kNoRow`, while rows 4, 9 and 7
  // give 9.
  std::optional<int> highest;
  for (const auto& bracket : m_brackets) {
    for (int i = 0; i < bracket->NumBracketSamples(); ++i) {
      const int row = bracket->BracketSample(i).SampleFileRow();
      highest = std::max(highest.value_or(row), row);
    }
  }
  return highest.value_or(detail::kNoRow);
}

int CVQNFile::SizeOfSampleList(int bracket) const {
  const CBracket* listed = Bracket(bracket);
  // -1 tells a missing bracket from one that has no samples, which gives 0.
  return listed ? listed->NumBracketSamples() : -1;
}

// Both ends of the overlap count. For brackets 0 to 2 and 2 to 4 with the overlap 2 to 2, row 2 is
// shared and row 3 is not.
int CVQNFile::OccursInMultipleBrackets(int row) const {
  const auto shares = [row](const std::unique_ptr<CBracket>& bracket) {
    return bracket->OverlapWithNext() && bracket->StartOverlap() <= row &&
           row <= bracket->EndOverlap();
  };
  return GetNumBrackets() > 1 && std::ranges::any_of(m_brackets, shares);
}

// Here and in the setter an index outside the list is tolerated: reading gives 0 and writing does
// nothing.
int CVQNFile::GetCurrentResultGridRow(int bracket) const {
  const CBracket* listed = Bracket(bracket);
  return listed ? listed->CurrentResultGridRow() : 0;
}

void CVQNFile::SetCurrentResultGridRow(int gridRow, int bracket) {
  if (CBracket* listed = Bracket(bracket)) listed->CurrentResultGridRow(gridRow);
}

}  // namespace Vexmoor
