// Sums and differences of scans: the choice of method, and every method but those for FT scans.
#include <cmath>
#include <optional>
#include <vector>

#include "vexmoor/scan/raw_scan.h"
#include "vexmoor/scan/scan_merge.h"

namespace Vexmoor {
namespace {

using namespace detail;
using Points = std::span<const _kv_data_peak>;

/// How two scans can be combined.
struct Match {
  // `Refused` comes only from `MatchGrids`, and `CombineOnGrid` handles just the last two kinds.
  enum Kind { Refused, FTCentroids, FTProfiles, Centroids, SameGrid, CompatibleGrid };

  Kind kind;
  /// For `CompatibleGrid`, the segments whose grids are close enough.
  std::vector<bool> segments = {};
};

bool Both(const CRawScan& a, const CRawScan& b, PacketFormat format) {
  return HasFormat(a, format) && HasFormat(b, format);
}

/// These formats have no even grid, whatever their packet type is marked as.
bool LacksGrid(const CRawScan& scan) {
  using enum PacketFormat;
  return HasFormat(scan, LowResCentroid) || HasFormat(scan, HighResCentroid) ||
         HasFormat(scan, HighResCompressedProfile) || HasFormat(scan, LowResCompressedProfile);
}

bool IsFarFromOne(double ratio) { return ratio > 1.1 || ratio < 0.9; }

/// Whether the ranges of a segment, and for profiles its spacings, agree within a tenth.
bool GridsAreClose(const CRawScan& a, const CRawScan& b, int segment, bool profiles) {
  const SegmentRange mine = RangeOf(a, segment);
  const SegmentRange theirs = RangeOf(b, segment);
  // The slack is a tenth of this scan's width. A range of 100 to 200 allows 10 at each end, so 105
  // to 209 is close: the ends differ by 5 and 9, and the width ratio is 100 / 104, about 0.96.
  const double slack = mine.Width() / 10;
  if (theirs.Width() <= 0 || IsFarFromOne(mine.Width() / theirs.Width()) ||
      std::abs(mine.low - theirs.low) > slack || std::abs(mine.high - theirs.high) > slack) {
    return false;
  }
  if (!profiles) return true;
  // Steps are one fewer than points: 101 points over a width of 100 have a spacing of 1. A segment
  // with fewer than two points has no spacing and is not close.
  const int mySteps = a.GetNumReadings(segment) - 1;
  const int theirSteps = b.GetNumReadings(segment) - 1;
  return mySteps > 0 && theirSteps > 0 &&
         !IsFarFromOne(std::abs((mine.Width() / mySteps) / (theirs.Width() / theirSteps)));
}

Match MatchGrids(const CRawScan& a, const CRawScan& b, bool profiles) {
  // Segments are compared pairwise by number, so the counts must agree.
  if (a.GetNumSegments() != b.GetNumSegments()) return {Match::Refused};
  bool same = true;
  std::vector<bool> close;
  for (int s = 0; s < a.GetNumSegments(); ++s) {
    // Compares only ranges and point counts, not the mass of each point. Every segment must agree
    // for `SameGrid`, whereas a single close one is enough for `CompatibleGrid`.
    same = same && RangeOf(a, s) == RangeOf(b, s) && a.GetNumReadings(s) == b.GetNumReadings(s);
    close.push_back(GridsAreClose(a, b, s, profiles));
  }
  if (same) return {Match::SameGrid};
  if (std::find(close.begin(), close.end(), true) == close.end()) return {Match::Refused};
  return {Match::CompatibleGrid, std::move(close)};
}

Match MatchScans(const CRawScan& a, const CRawScan& b) {
  const bool profiles = IsProfile(a) && IsProfile(b);
  if (Both(a, b, PacketFormat::FTCentroid)) return {Match::FTCentroids};
  if (Both(a, b, PacketFormat::FTProfile) && profiles) return {Match::FTProfiles};
  // Must come before the grid test: compressed profiles would otherwise count as profiles and be
  // matched by their grids.
  if (LacksGrid(a) || LacksGrid(b)) return {Match::Centroids};
  if (profiles || Both(a, b, PacketFormat::FlaggedFloatCentroid)) return MatchGrids(a, b, profiles);
  return {Match::Centroids};
}

/// Labels merge within the scan's tolerance or the half width of the other scan's peak.
void CombineLabels(CRawScan& scan, const CRawScan& other, Operation op) {
  if (scan.GetNrOfLabelPeaks() == 0 && other.GetNrOfLabelPeaks() == 0) return;
  const MassTolerance tolerance = scan.Tolerance();
  const bool profiles = IsProfile(scan) && IsProfile(other);
  const auto reach = [&](const LabelPeak* a, const LabelPeak* b) {
    const double mass = LowerMass(a, b);
    // At mass 400, a resolution of 20000 gives a half width of 0.01, which cuts a tolerance of 0.5
    // amu down to 0.01. Without a usable resolution the half width is half the mass, 200 here, and
    // the tolerance stands.
    const double halfWidth = 0.5 * mass * (b && b->resolution > 1 ? 1.0 / b->resolution : 1);
    if (tolerance.IsInAmu()) return std::min(tolerance.value, halfWidth);
    const double own = tolerance.At(mass);
    return profiles && tolerance.value > halfWidth && halfWidth > own ? halfWidth : own;
  };
  StoreLabels(scan, MergeLabels(LabelsOf(scan), LabelsOf(other), op, reach), {});
}

/// `firstRange` is that of the scan's first segment before it was centroided for a difference.
void MergeCentroids(CRawScan& scan, const CRawScan& other, Operation op, SegmentRange firstRange) {
  // The scan's setting for negative values counts only in a difference. A sum drops points at or
  // below zero regardless.
  const bool keepAll = op == Operation::Subtract && scan.GetNegativeAllowed();
  const auto reach = [tolerance = scan.Tolerance()](const auto* a, const auto* b) {
    return tolerance.At((a ? a : b)->mass);
  };
  MergeTotals totals;
  for (int s = 0; s < std::min(scan.GetNumSegments(), other.GetNumSegments()); ++s) {
    const Points mine = scan.Readings(s);
    const Points theirs = other.Readings(s);
    if (mine.empty() && theirs.empty()) continue;
    // Room for the case in which no two points merge.
    MergedPeaks<_kv_data_peak> merged(mine.size() + theirs.size());
    Walk(mine, theirs, reach, [&](const auto* a, const auto* b, double tolerance) {
      const _kv_data_peak& slot = merged.Combine(a, b, tolerance, op);
      // The totals see each merged point before it is decided whether the point is kept.
      totals.See(slot);
      if (keepAll || slot.intensity > 0) merged.Finish();
    });
    PlainArray<_kv_data_peak> points = merged.Take();
    totals.Count(points.size());
    StoreSegment(scan, s, std::move(points), s == 0 ? firstRange : RangeOf(scan, s),
                 RangeOf(other, s));
  }
  totals.StoreIndex(scan, other, op);
}

void CombineAsCentroids(CRawScan& scan, const CRawScan& other, Operation op) {
  // Read before `ToCentroid` joins the segments. With segments of 100 to 200 and 200 to 300, a
  // difference passes on 100 to 200, while a centroided sum reads the range again below and passes
  // on 100 to 300.
  SegmentRange firstRange = RangeOf(scan, 0);
  std::optional<CRawScan> centroided;
  if (op == Operation::Subtract || !scan.GetUseUserTolerance()) {
    // `other` is const, so a copy is centroided, with the tolerance of `other`. The merge that
    // follows uses the tolerance of `scan`.
    if (IsProfile(other)) centroided.emplace(other).ToCentroid();
    scan.ToCentroid();
  }
  if (op == Operation::Add) firstRange = RangeOf(scan, 0);
  MergeCentroids(scan, centroided ? *centroided : other, op, firstRange);
}

void CombinePointByPoint(std::span<_kv_data_peak> mine, Points theirs, Operation op) {
  for (std::size_t i = 0; i < mine.size(); ++i) {
    // Indexing `theirs` by `i` relies on the equal point counts that `SameGrid` has established.
    mine[i].intensity = Apply(op, mine[i].intensity, theirs[i].intensity);
    // A difference stops at zero here, whatever the scan's setting for negative values.
    if (op == Operation::Subtract && mine[i].intensity < 0) mine[i].intensity = 0;
    mine[i].flags |= theirs[i].flags & kPeakMarked;
  }
}

/// Shares each of `theirs` between the two points of the even grid `mine` that surround it.
void Redistribute(std::span<_kv_data_peak> mine, Points theirs, Operation op) {
  if (mine.size() < 2) return;
  // The first two points stand for the whole grid, which must therefore be evenly spaced. The
  // negated test below also rejects a spacing that is not a number.
  const double spacing = mine[1].mass - mine[0].mass;
  auto next = std::ranges::lower_bound(theirs, mine[0].mass, {}, &_kv_data_peak::mass);
  if (!(spacing > 0) || next == theirs.end()) return;

  const auto give = [op](_kv_data_peak& point, double share) {
    point.intensity = Apply(op, point.intensity, share);
  };
  // Of the points beyond either end of the grid, the nearest one gives its share.
  const auto giveAtEnd = [&](_kv_data_peak& end, const _kv_data_peak& beyond) {
    give(end, beyond.intensity * (1 - std::abs(beyond.mass - end.mass) / spacing));
  };
  if (next != theirs.begin()) giveAtEnd(mine.front(), next[-1]);
  // Both arrays ascend by mass, so `k` never moves back and one pass is enough.
  for (std::size_t k = 0; next != theirs.end(); ++next) {
    while (k + 1 < mine.size() && !(mine[k + 1].mass > next->mass)) ++k;
    if (k + 1 == mine.size()) return giveAtEnd(mine.back(), *next);
    // The nearer grid point gets the larger share. With grid points at 100 and 100.5, an intensity
    // of 40 at 100.125 gives 40 * 0.375 / 0.5 = 30 to the lower and the remaining 10 to the upper.
    const double share = next->intensity * (mine[k + 1].mass - next->mass) / spacing;
    give(mine[k], share);
    give(mine[k + 1], next->intensity - share);
  }
}

/// A sum leaves the index record as it is; a difference gets a new TIC.
void CombineOnGrid(CRawScan& scan, const CRawScan& other, Operation op, const Match& match) {
  double total = 0;
  for (int s = 0; s < scan.GetNumSegments(); ++s) {
    if (match.kind == Match::SameGrid) {
      CombinePointByPoint(scan.Readings(s), other.Readings(s), op);
    } else if (match.segments.begin()[s]) {
      Redistribute(scan.Readings(s), other.Readings(s), op);
    }
    // Segments whose grids were not close stay unchanged, but still count towards the total.
    for (const _kv_data_peak& point : scan.Readings(s)) total += point.intensity;
  }
  if (op == Operation::Subtract) scan.GetScanIndex()->TIC = total;
}

void Combine(CRawScan& scan, const CRawScan& other, Operation op) {
  const bool adding = op == Operation::Add;
  const Match match = MatchScans(scan, other);
  if (match.kind == Match::Refused) return;
  // The FT methods return before `CombineLabels` is reached.
  if (match.kind == Match::FTCentroids) {
    return adding ? AddFTCentroidData(scan, other) : SubFTCentroidData(scan, other);
  }
  if (match.kind == Match::FTProfiles) {
    if (adding) return AddFTProfileData(scan, other);
    scan = SubFTProfileData(scan, other);
    return;
  }

  // Flagged float centroids must share a grid for a difference, but never combine on it.
  const bool flagged = HasFormat(scan, PacketFormat::FlaggedFloatCentroid);
  if (flagged && !adding && match.kind == Match::Centroids) return;
  // Labels come first, because their reach depends on whether both scans are profiles, and
  // `CombineAsCentroids` may change the packet type of `scan`.
  CombineLabels(scan, other, op);
  if (flagged || match.kind == Match::Centroids) return CombineAsCentroids(scan, other, op);
  CombineOnGrid(scan, other, op, match);
}

}  // namespace

bool CRawScan::CanMergeScan(const CRawScan& other, bool* sameGrid, bool* compatibleGrid,
                            bool** segmentFlags) const {
  // Uses the same matching as the operators, but does not know which one will follow. A flagged
  // float centroid scan and one of another format match as centroids, yet their difference leaves
  // the left operand alone.
  const Match match = MatchScans(*this, other);
  if (sameGrid) *sameGrid = match.kind == Match::SameGrid;
  if (compatibleGrid) *compatibleGrid = match.kind == Match::CompatibleGrid;
  if (segmentFlags) {
    *segmentFlags = match.segments.empty() ? nullptr : new bool[match.segments.size()];
    // With no flags there is nothing to copy, so the null destination is not written to.
    std::copy(match.segments.begin(), match.segments.end(), *segmentFlags);
  }
  return match.kind != Match::Refused;
}

CRawScan& CRawScan::operator+=(const CRawScan& other) {
  Combine(*this, other, Operation::Add);
  return *this;
}

CRawScan& CRawScan::operator-=(const CRawScan& other) {
  Combine(*this, other, Operation::Subtract);
  return *this;
}

CRawScan CRawScan::operator+(const CRawScan& other) const {
  // When the scans cannot be combined, the result is simply this copy of the left operand.
  CRawScan sum(*this);
  sum += other;
  return sum;
}

CRawScan CRawScan::operator-(const CRawScan& other) const {
  CRawScan difference(*this);
  difference -= other;
  return difference;
}

}  // namespace Vexmoor
