/*
 * Restores profiles in which runs of zero points were replaced by markers, records of mass 0 whose
 * intensity is the length of the run. The restorer sweeps the records once: it copies real points,
 * reserves positions for each run, and fills in the run's masses only when the next marker or the
 * end of the records shows what follows it. The decoders hand it the scan's original point count
 * and mass limits. The readers restore nothing: they index the stored records, markers included.
 * The packing constructors write one record for each point and make no runs.
 */
#include "vexmoor/packets/records/compressed_profiles.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "vexmoor/packets/records/layouts.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor {

using namespace detail;

namespace {

// Limits both the points restored for a marker and the array allocated for them. A marker of 100
// yields 14 points and lowers the total by 86.
constexpr std::int64_t kMaxRestoredZeros = 14;

/// A place on the mass axis, with the word that a high-resolution point there carries.
struct Place {
  double mass = 0;
  // Wider than the 32 bits stored, so that the difference of two words cannot overflow.
  std::int64_t word = 0;

  static Place Of(const _kv_data_peak& point) {
    return {point.mass, static_cast<std::int32_t>(point.extra.word)};
  }
  Place operator+(Place step) const { return {mass + step.mass, word + step.word}; }
  Place operator-(Place step) const { return {mass - step.mass, word - step.word}; }
};

/// The first real points after a marker. A mass or word of 0 is one that has not been seen yet.
struct Neighbours {
  Place first;
  double secondMass = 0;

  void Note(Place point) {
    // The first call sets `first.mass`, the second `secondMass`, and later ones change neither.
    // The word is tracked apart from them, as the first nonzero one may come from a later point.
    if (secondMass == 0) (first.mass == 0 ? first.mass : secondMass) = point.mass;
    if (first.word == 0) first.word = point.word;
  }
  double Spacing() const { return secondMass != 0 ? secondMass - first.mass : 0; }
};

/// Zero points that have their positions, but get their masses only from the points after them.
struct ZeroRun {
  std::int64_t length = 0;  // As the marker has it.
  std::int64_t fill = 0;    // The points restored.
  std::int64_t start = 0;
  std::int64_t end = 0;  // The last position.
  Place before = {};
  Place after = {};
  // Comes from the first two real points after the previous marker, or after the start of the
  // scan; 0 when fewer than two were seen.
  double spacingBefore = 0;
};

/// One forward sweep over the records of a compressed profile.
template <class Record>
class ProfileRestorer {
 public:
  ProfileRestorer(int originalCount, double lowMass, double highMass)
      : m_total(originalCount), m_lowMass(lowMass), m_highMass(highMass) {}

  PointArray Restore(ByteView stored, bool keepReferencePeaks) {
    // Long runs are shortened, so the original count may be far more than the records come to.
    const auto records = static_cast<std::int64_t>(stored.size() / sizeof(Record));
    // A record gives at most 14 points, so this is enough for all of them. The restored zeros rely
    // on the array's zero intensities, because `Put` sets none.
    m_points = PointArray(std::min(m_total, records * kMaxRestoredZeros));
    Place previous;
    for (std::int64_t r = 0; m_next < m_total && r < records; ++r) {
      const auto record = RecordOf<Record>(stored, r);
      const _kv_data_peak point = record.Point();
      if (!keepReferencePeaks && IsReferenceOrException(point)) {
        // The dropped peak takes no position and is not noted as a neighbour, but its place still
        // becomes `previous` for a run that follows.
        --m_total;
      } else if (point.mass == 0) {
        StartRun(static_cast<std::int64_t>(point.intensity), previous);
      } else {
        m_points[m_next++] = record.Point();
        m_neighbours.Note(Place::Of(point));
      }
      previous = Place::Of(point);
    }
    // The last run is still waiting, as no further marker came to complete it.
    if (m_run) FinishLastRun(*m_run);
    // When the records run out early, the points that they leave out stay zero.
    const std::size_t count = CheckedPointCount(m_total, m_next);
    if (count > m_points.size()) return {m_points, count};
    // The total may have fallen since the array was allocated, through dropped peaks and shortened
    // runs.
    m_points.Truncate(count);
    return std::move(m_points);
  }

 private:
  static constexpr bool kCarriesWords = std::is_same_v<Record, HighResProfilePoint>;

  void StartRun(std::int64_t length, Place previous) {
    const std::int64_t fill = std::min(length, kMaxRestoredZeros);
    m_total -= length - fill;
    if (length < 0 || m_total < 0) ThrowCorrupt("a run of zeros does not fit its profile");
    if (m_run) {
      m_run->after = m_neighbours.first;
      // Must come before `m_neighbours` is cleared: the same points give the spacing after the old
      // run and the spacing before the new one.
      Spread(*m_run, m_run->end < m_total - 1, false);
    }

    ZeroRun run = {.length = length,
                   .fill = fill,
                   .start = m_next,
                   .end = std::min(m_next + fill, m_total) - 1,
                   .before = m_next == 0 ? Place{m_lowMass} : previous,
                   .spacingBefore = m_neighbours.Spacing()};
    // A run that reaches the last position has no real point after it, so the scan's upper mass
    // limit takes that place.
    if (run.end == m_total - 1) run.after = {m_highMass, std::numeric_limits<std::int32_t>::max()};
    m_run = run;
    m_neighbours = {};
    // Reserves the positions now, so that the following points land behind the run.
    m_next += fill;
  }

  void FinishLastRun(ZeroRun run) {
    // Worked out again, because the total may have fallen since the run was started.
    const bool endsScan = run.end == m_total - 1;
    if (m_neighbours.first.mass != 0) {
      run.after = m_neighbours.first;
    } else if (endsScan && m_total > 0) {
      // Continues the words at their average step per point: with a word of 9000 before the run
      // and 1000 points in all, ten zeros reach 9000 + 10 * 9 = 9090.
      run.after.word = run.before.word + run.fill * (run.before.word / m_total);
    }
    Spread(run, !endsScan, endsScan);
  }

  /// The outermost zeros keep the spacing of the real points next to them; the others share what
  /// lies between evenly.
  void Spread(ZeroRun run, bool guessSpacingAfter, bool endsScan) {
    if (run.fill == 0) return;
    const std::int64_t wordStep = (run.after.word - run.before.word) / (run.fill + 1);
    const double span = run.after.mass - run.before.mass;
    // Divides by the marker's length, not by the shortened fill. For 99 zeros between 100 and 110
    // with no known spacing, the outermost get 100.1 and 109.9, and the 12 between them step by
    // 9.8 / 13, about 0.754.
    const double evenSpacing = span / static_cast<double>(run.length + 1);
    Place stepBefore = {run.spacingBefore, wordStep};
    Place stepAfter = {m_neighbours.Spacing(), wordStep};
    // No guess at the start of a scan, where `before` is the mass limit and not a real point;
    // `guessSpacingAfter` does the same for the end.
    if (stepBefore.mass == 0 && run.start > 0) stepBefore.mass = evenSpacing;
    if (m_neighbours.secondMass == 0 && guessSpacingAfter) stepAfter.mass = evenSpacing;

    // A single zero cannot be both outermost ones: placing it twice would bring `fill` to -1 and
    // make the division below one by zero. Between real points it goes in the middle, so 100 and
    // 100.4 give 100.2.
    if (run.fill == 1) {
      if (run.start == 0 && stepAfter.mass != 0) return Put(run.start, run.after - stepAfter);
      if (endsScan && stepBefore.mass != 0) return Put(run.start, run.before + stepBefore);
      return Put(run.start, run.before + Place{span / 2, wordStep});
    }
    if (stepBefore.mass != 0) {
      run.before = run.before + stepBefore;
      Put(run.start++, run.before);
      --run.fill;
    }
    if (stepAfter.mass != 0) {
      run.after = run.after - stepAfter;
      Put(run.end--, run.after);
      --run.fill;
    }
    const Place step = {(run.after.mass - run.before.mass) / static_cast<double>(run.fill + 1),
                        wordStep};
    Place place = run.before + step;
    // When both outermost zeros used up a fill of 2, this writes the last one again, at the same
    // mass up to rounding.
    Put(run.start, place);
    for (std::int64_t i = run.start + 1; i <= run.end; ++i) {
      place = place + step;
      Put(i, place);
    }
  }

  void Put(std::int64_t position, Place place) {
    // The cast turns a negative position into a huge one, so one comparison catches both ends.
    if (static_cast<std::size_t>(position) >= m_points.size()) {
      ThrowCorrupt("a run of zeros lies outside its profile");
    }
    m_points[position].mass = place.mass;
    if (kCarriesWords) m_points[position].extra.word = static_cast<std::uint32_t>(place.word);
  }

  PointArray m_points;
  std::int64_t m_next = 0;
  std::int64_t m_total;  // Falls as peaks are dropped and long runs are shortened.
  double m_lowMass;
  double m_highMass;
  Neighbours m_neighbours;
  std::optional<ZeroRun> m_run;
};

int OriginalCount(const MSPacketDevice* device, const _kv_scan_index& index) {
  if (device == nullptr) throw std::invalid_argument("A compressed profile needs its device.");
  const int count = device->TrailerExtraInteger(index.ScanNumber, u"Original Number of Packets");
  if (count < 0) ThrowCorrupt("a profile had a negative number of points");
  return count;
}

}  // namespace

CHrCompProfPkt::CHrCompProfPkt(ByteView view, std::int64_t offset, int count,
                               const MSPacketDevice* device, const _kv_scan_index& index,
                               const File* file, std::int64_t fileBase, int keep)
    : CDataPktBase(FetchRecords<HighResProfilePoint>({view, file, fileBase}, offset, count), file),
      m_originalCount(OriginalCount(device, index)),
      m_keep(keep != 0) {
  // Needs `m_originalCount` and `m_keep`, which the initializers above have set by now.
  OnConvert(index.LowMass, index.HighMass);
}

CHrCompProfPkt::CHrCompProfPkt(const _kv_data_peak* points, int count)
    : CDataPktBase(points, count) {
  AdoptStored(PackRecords<HighResProfilePoint>(Points()));
}

void CHrCompProfPkt::OnConvert(double low, double high) {
  // Each call starts from the stored records with a new restorer, since a restorer's totals and
  // positions serve for one sweep only.
  AdoptPoints(
      ProfileRestorer<HighResProfilePoint>(m_originalCount, low, high).Restore(Stored(), m_keep));
}

CLrCompProfPkt::CLrCompProfPkt(ByteView view, std::int64_t offset, int count,
                               const MSPacketDevice* device, const _kv_scan_index& index,
                               const File* file, std::int64_t fileBase)
    : CDataPktBase(FetchRecords<LowResProfilePoint>({view, file, fileBase}, offset, count), file),
      m_originalCount(OriginalCount(device, index)) {
  OnConvert(index.LowMass, index.HighMass);
}

CLrCompProfPkt::CLrCompProfPkt(const _kv_data_peak* points, int count)
    : CDataPktBase(points, count) {
  AdoptStored(PackRecords<LowResProfilePoint>(Points()));
}

void CLrCompProfPkt::OnConvert(double low, double high) {
  // `true` keeps all points, so only shortened runs can lower the total here.
  AdoptPoints(
      ProfileRestorer<LowResProfilePoint>(m_originalCount, low, high).Restore(Stored(), true));
}

_kv_data_peak CompressedProfileReader::GetPeak(int index, int /*segment*/) const {
  if (!HasPoint(index)) return {};
  if (!IsMarker(index)) return PointAt(index);
  // A marker shows the point of the record before it, or at index 0 a zero peak at the scan's
  // lower mass limit.
  return index == 0 ? _kv_data_peak{.mass = m_lowMass} : PointAt(index - 1);
}

_kv_data_peak CompressedProfileReader::GetIntensitySum(double low, double high, int segment,
                                                       int count) const {
  count = std::min(count, NumPackets(segment));
  WindowSum sum;
  // A negative position from the search skips the loop and gives an empty sum.
  for (int i = FindPeakPos(low, count, segment); i >= 0 && i < count; ++i) {
    // A marker's intensity is a run length, which must not be added to the sum.
    if (IsMarker(i)) continue;
    const _kv_data_peak point = PointAt(i);
    // The window excludes `high`. Written as a negation, the test also stops at a NaN mass.
    if (!(point.mass < high)) break;
    sum.Add(point.mass, point.intensity, point.flags);
  }
  return sum.Result();
}

CHrCompProfPackets::CHrCompProfPackets(ByteView view, std::int64_t offset, int count,
                                       const _kv_scan_index& index, int keep, const File* file,
                                       std::int64_t fileBase)
    : CompressedProfileReader(
          count, FetchRecords<HighResProfilePoint>({view, file, fileBase}, offset, count), file,
          index.LowMass),
      m_keep(keep != 0) {}

bool CHrCompProfPackets::IsMarker(int index) const {
  return RecordOf<HighResProfilePoint>(Stored(), index).Point().mass == 0;
}

_kv_data_peak CHrCompProfPackets::PointAt(int index) const {
  _kv_data_peak point = RecordOf<HighResProfilePoint>(Stored(), index).Point();
  point.extra = {};
  return HideReferencePeak(point, m_keep);
}

CLrCompProfPackets::CLrCompProfPackets(ByteView view, std::int64_t offset, int count,
                                       const _kv_scan_index& index, const File* file,
                                       std::int64_t fileBase)
    : CompressedProfileReader(
          count, FetchRecords<LowResProfilePoint>({view, file, fileBase}, offset, count), file,
          index.LowMass) {}

bool CLrCompProfPackets::IsMarker(int index) const {
  // Looks at `mass.whole` alone, without decoding the point.
  return RecordOf<LowResProfilePoint>(Stored(), index).mass.whole == 0;
}

_kv_data_peak CLrCompProfPackets::PointAt(int index) const {
  return RecordOf<LowResProfilePoint>(Stored(), index).Point();
}

}  // namespace Vexmoor
