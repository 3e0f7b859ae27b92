// The printout's text for a scan event.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "vexmoor/instmethod/ms/ms_segment.h"
#include "vexmoor/instmethod/printout.h"
#include "vexmoor/platform/format.h"

namespace Vexmoor {

namespace {

// Matches the start of an event's text in the printout: a two-digit number, a colon, three spaces,
// "Pos" or "Neg" and three spaces make 12. A change to that format has to be repeated here.
constexpr int kIndent = 12;
/// The room that a remark after the mass ranges asks for, whatever its length.
constexpr int kRemarkRoom = 20;

/// A text that may take 70 units for each of its lines, in sum.
class WrappedText {
 public:
  // Breaks no line by itself; callers use MakeRoom where a break is allowed.
  void Add(std::u16string_view piece) { m_text += piece; }

  /// Starts a new line unless `room` more units fit.
  void MakeRoom(int room, int indent = kIndent) {
    // The length covers the whole text, with earlier breaks and indents. At 60 units a request for
    // 20 exceeds 70, so a line is added: the text grows to 74 and the limit to 140. What one line
    // leaves unused is thus available to later ones, and a single line can be longer than 70.
    if (m_text.GetLength() + room <= kLineLength * m_lines) return;
    m_text += u"\r\n" + CString(u' ', indent);
    ++m_lines;
  }

  const CString& Text() const { return m_text; }
  int Lines() const { return m_lines; }

 private:
  static constexpr int kLineLength = 70;

  CString m_text;
  int m_lines = 1;
};

bool IsZoom(const CMSScanEvent& event) { return event.ScanType() == scanType::Zoom; }

void AddPrecursors(WrappedText& text, const CMSScanEvent& event) {
  if (event.ScanMode() == scanMode::MS) return;
  // MS/MS prints exactly one precursor, however long the reaction list is; higher modes print one
  // for each reaction.
  const int count = event.ScanMode() == scanMode::MSMS ? 1 : event.NumReactions();
  for (int i = 0; i < count; ++i) {
    text.Add(
        Format(u"\u00B7(%.1f)->", detail::EntryOrDefault(event.Reactions(), i).PrecursorMass()));
    // Asking for no room breaks after the arrow once the limit has been passed, so a mass and its
    // arrow stay together.
    text.MakeRoom(0);
  }
}

void AddRanges(WrappedText& text, const CMSScanEvent& event) {
  if (IsZoom(event)) text.Add(u"Z");
  if (event.ScanType() == scanType::SIM || event.ScanType() == scanType::SRM) text.Add(u"S");
  text.Add(u"(");
  // Runs at least once, so an event without ranges still prints one.
  for (int i = 0; i < std::max(event.NumMassRanges(), 1); ++i) {
    const CMassRange range = detail::EntryOrDefault(event.Ranges(), i);
    // A zoom scan shows just its low mass, as does a range whose ends are equal: 150 to 150 prints
    // as "150.0".
    const CString piece = IsZoom(event) || range.LowMass() == range.HighMass()
                              ? Format(u"%.1f", range.LowMass())
                              : Format(u"%.1f-%.1f", range.LowMass(), range.HighMass());
    if (i > 0) text.Add(u" ");
    text.MakeRoom(piece.GetLength(), kIndent + 1);
    text.Add(piece);
  }
  text.Add(u")");
}

void AddFixedScan(WrappedText& text, const CMSScanEvent& event) {
  AddPrecursors(text, event);
  text.Add(event.TurboScanMode() ? u"oT" : u"o");
  AddRanges(text, event);
  // The energy and width come from the first reaction and are printed for MS/MS alone.
  if (event.ScanMode() != scanMode::MSMS) return;
  const CMSReaction reaction = detail::EntryOrDefault(event.Reactions(), 0);
  text.MakeRoom(kRemarkRoom);
  text.Add(
      Format(u" CE = %.1f %% IsoW = %.1f ", reaction.CollisionEnergy(), reaction.IsolationWidth()));
}

CString RankText(int rank) {
  switch (rank) {
    case 1: return u"Most";
    case 2: return u"2nd most";
    case 3: return u"3rd most";
    default: return Format(u"%dth most", rank);  // also "21th", as in every stored printout
  }
}

void AddDependentScan(WrappedText& text, const CMSScanEvent& event, int masterEvent) {
  text.Add(u"Dep ");
  if (IsZoom(event)) {
    text.Add(u"Zoom ");
  } else {
    if (event.TurboScanMode()) text.Add(u"Turbo ");
    text.Add(event.ScanMode() == scanMode::MSMS ? u"MS/MS " : u"MSn ");
  }
  text.Add(RankText(event.DepData().Largest()));
  // Events are numbered from 1 in print, so index 0 shows as (1) and a master of -1 as (0). The
  // index is widened before the addition, which would overflow for the largest int.
  text.Add(Format(event.DepData().Mode() == ModeLargest::FromScan
                      ? u" intense ion from (%d)."
                      : u" intense ion from parent list in (%d).",
                  std::int64_t{masterEvent} + 1));
}

/// The nearest event before `index` that is not a dependent zoom scan.
std::optional<int> PrecedingScan(const CMSSegment& segment, int index) {
  for (int i = index - 1; i >= 0; --i) {
    // A fixed zoom scan does end the search; the caller decides whether it can serve.
    if (!segment[i].DepDataFlag() || !IsZoom(segment[i])) return i;
  }
  return std::nullopt;
}

/// The master of a dependent event that makes a list of its own; a zoom scan is too narrow for one.
int MasterOfNewList(const CMSSegment& segment, int index) {
  const std::optional<int> master = PrecedingScan(segment, index);
  if (!master) return index;
  return IsZoom(segment[*master]) ? -1 : *master;
}

}  // namespace

CString GetScanEventStr(const CMSScanEvent& event, int masterEvent, int* lineCount) {
  WrappedText text;
  if (event.DepDataFlag()) {
    AddDependentScan(text, event, masterEvent);
  } else {
    AddFixedScan(text, event);
  }
  if (event.UseSourceCID()) {
    text.MakeRoom(kRemarkRoom);
    text.Add(u"  Source CID enabled.");
  }
  if (lineCount) *lineCount = text.Lines();
  // The closing line end belongs to the last line already counted, since the count starts at 1.
  return text.Text() + u"\r\n";
}

int GetMasterScanEvtNum(const CMSSegment& segment, int event) {
  if (event == 0 || !segment[event].DepDataFlag()) return event;
  if (!segment[event].DepData().UsePreviousList()) return MasterOfNewList(segment, event);

  // Walks back over the events that reuse a list to the one that made it. Take a full scan at 0, a
  // dependent event with a new list at 1, and reusers of its scan type at 2 and 3: event 3 stops
  // at 1, whose master is 0.
  int listMaker = event - 1;
  while (listMaker > 0 && segment[listMaker].DepData().UsePreviousList()) --listMaker;
  if (listMaker == 0) return event;
  if (!segment[listMaker].DepDataFlag()) return -1;
  // A reuser of another scan type takes the nearest usable scan before itself instead. After a
  // full scan at 0 and a dependent zoom scan at 1, a dependent full scan at 2 skips the zoom scan
  // and gets 0.
  if (segment[listMaker].ScanType() == segment[event].ScanType()) {
    return MasterOfNewList(segment, listMaker);
  }
  return PrecedingScan(segment, event).value_or(event);
}

}  // namespace Vexmoor
