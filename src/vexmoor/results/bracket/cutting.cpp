/*
 * Divides the rows of a sequence into brackets by looking only at their sample types.
 * `CutIntoBrackets` picks a routine by the bracket type, and that routine walks down the rows
 * through `Rows`, whose searches end in the shared `NextRow`. A failed search yields `kNoRow`,
 * which passes through further searches, so a routine can chain several and test the last result.
 */
#include "vexmoor/results/bracket/cutting.h"

#include <algorithm>

namespace Vexmoor::detail {
namespace {

using enum eSampleType;

// A negative `from` starts at row 0. `kNoRow` is -1, so `Rows` must test for it before it
// searches, or a failed search would start again at the top.
int NextRow(const CSequence& sequence, int from, const auto& wanted) {
  for (int row = std::max(from, 0); row < sequence.Rows(); ++row) {
    if (wanted(sequence[row].SampleType())) return row;
  }
  return kNoRow;
}

/// The rules' view of a sequence. A search from `kNoRow` finds nothing, so searches chain.
class Rows {
 public:
  explicit Rows(const CSequence& sequence) : m_sequence(sequence) {}

  int Last() const { return m_sequence.Rows() - 1; }
  bool Is(int row, eSampleType type) const { return IsRowOf(m_sequence, row, type); }

  int Next(int from, eSampleType type) const { return Next(from, type, type); }
  int Next(int from, eSampleType one, eSampleType other) const {
    return from == kNoRow ? kNoRow : NextRowOf(m_sequence, from, one, other);
  }
  /// The row behind the run of `type` that starts at `from`, which may be empty.
  int AfterRun(int from, eSampleType type) const {
    return from == kNoRow ? kNoRow : NextRowNotOf(m_sequence, from, type, type);
  }

  /// Where a bracket whose first standard is `row` begins: it takes in one blank ahead of it.
  int WithLeadingBlank(int row) const { return Is(row - 1, Blank) ? row - 1 : row; }

 private:
  const CSequence& m_sequence;
};

// Brackets adjoin without gaps. For blank, clear, update, unknown, update, unknown in rows 0 to 5,
// the first search starts at row 3 and finds row 4, which gives the brackets 0 to 3 and 4 to 5.
std::vector<Cut> CutAtClearAndUpdate(const Rows& rows) {
  std::vector<Cut> cuts;
  for (int start = 0;;) {
    int row = start;
    // Steps past this bracket's own blank and standards. Otherwise the search would find them
    // again as the next opening.
    if (rows.Is(row, Blank)) ++row;
    if (rows.Is(row, StdClear)) ++row;
    const int opening = rows.Next(rows.AfterRun(row, StdUpdate), StdClear, StdUpdate);
    if (opening == kNoRow) {
      cuts.push_back({start, rows.Last()});
      return cuts;
    }
    const int next = rows.WithLeadingBlank(opening);
    cuts.push_back({start, next - 1});
    start = next;
  }
}

// Closing standards also open the next bracket. With bracket standards in rows 0, 2 and 4 and
// unknowns between, the brackets are 0 to 2 and 2 to 4, and row 2 is the overlap of the first.
std::vector<Cut> CutOverlapping(const Rows& rows) {
  std::vector<Cut> cuts;
  // Without a blank in row 0, rows ahead of the first standard belong to no bracket.
  int start = rows.Is(0, Blank) ? 0 : rows.Next(0, StdBracket);
  while (start != kNoRow) {
    // Unless samples follow its closing standards, a bracket is the last.
    Cut& cut =
        cuts.emplace_back(Cut{.start = start, .end = rows.Last(), .endOverlap = rows.Last()});
    const int samples = rows.AfterRun(rows.Next(start, StdBracket), StdBracket);
    const int closing = rows.Next(samples, StdBracket);
    if (closing == kNoRow) break;
    cut.startOverlap = rows.WithLeadingBlank(closing);
    const int behind = rows.AfterRun(closing, StdBracket);
    if (behind == kNoRow) break;
    // One blank behind the closing standards still belongs to the bracket and to its overlap.
    cut.end = cut.endOverlap = rows.Is(behind, Blank) ? behind : behind - 1;
    cut.overlapsNext = true;
    start = cut.startOverlap;
  }
  return cuts;
}

std::vector<Cut> CutFromStartToEnd(const Rows& rows) {
  std::vector<Cut> cuts;
  for (int row = 0;;) {
    const int opening = rows.Next(row, StartBracket);
    if (opening == kNoRow) break;
    // A bracket keeps every row up to the next one's start.
    const int start = rows.Is(row, Blank) ? row : opening;
    if (!cuts.empty()) cuts.back().end = start - 1;
    cuts.push_back({start, rows.Last()});
    const int closing = rows.Next(opening, EndBracket);
    if (closing == kNoRow) break;
    // One blank behind the closing row stays with the bracket that ends. With the end in row 2 and
    // blanks in rows 3 and 4, the search goes on from row 4, where the next bracket then begins.
    row = closing + (rows.Is(closing + 1, Blank) ? 2 : 1);
  }
  return cuts;
}

}  // namespace

int NextRowOf(const CSequence& sequence, int from, eSampleType one, eSampleType other) {
  return NextRow(sequence, from, [&](eSampleType type) { return type == one || type == other; });
}

int NextRowNotOf(const CSequence& sequence, int from, eSampleType one, eSampleType other) {
  return NextRow(sequence, from, [&](eSampleType type) { return type != one && type != other; });
}

bool IsRowOf(const CSequence& sequence, int row, eSampleType type) {
  // The range test lets the rules probe the row ahead of the first and the one behind the last.
  return row >= 0 && row < sequence.Rows() && sequence[row].SampleType() == type;
}

std::vector<Cut> CutIntoBrackets(const CSequence& sequence) {
  const Rows rows(sequence);
  std::vector<Cut> cuts;
  switch (sequence.BracketType()) {
    case eBracketTypes::Overlapping: cuts = CutOverlapping(rows); break;
    case eBracketTypes::ClearAndUpdate: cuts = CutAtClearAndUpdate(rows); break;
    case eBracketTypes::StartToEnd: cuts = CutFromStartToEnd(rows); break;
    default: break;
  }
  // Covers other bracket types and sequences in which a rule found no opening row: all rows form
  // one bracket.
  if (cuts.empty()) cuts.push_back({0, rows.Last()});
  return cuts;
}

}  // namespace Vexmoor::detail
