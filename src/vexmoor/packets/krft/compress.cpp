#include "vexmoor/packets/krft/compress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "vexmoor/platform/arguments.h"

namespace Vexmoor::KRFTPktSupport {
namespace {

using detail::Require;
using Points = std::span<const _kv_data_peak>;

/// How far a point's mass may stray from its run's offset before it starts a new run.
constexpr double kMaxOffsetDrift = 5e-5;

/// The stored bits for each combination of a label's five flags.
constexpr auto kStoredFlags = [] {
  std::array<std::uint32_t, 32> table = {};
  for (std::uint32_t flags = 0; flags < table.size(); ++flags) {
    for (const PeakFlag& flag : kPeakFlags) {
      if ((flags & flag.label) != 0) table[flags] |= flag.stored;
    }
  }
  return table;
}();

std::uint32_t Words(std::size_t bytes) {
  Require(bytes <= std::numeric_limits<int>::max(), "The scan is too large to be stored.");
  return static_cast<std::uint32_t>(bytes / kWordSize);
}

/// Fills a blob from front to back. The constructor writes what comes before the profile and the
/// centroids, `Finish` what comes after them.
class BlobBuilder {
 public:
  /// Without centroids, the blob has no labels either.
  BlobBuilder(const KRFTScanData& scan, std::uint32_t flags, std::size_t profileSize,
              std::size_t centroidCount)
      : m_labels(scan.labels.first(centroidCount > 0 ? scan.labels.size() : 0)),
        m_noise(std::as_bytes(scan.noise)) {
    const std::size_t segments = scan.segments.size();
    Require(segments <= kMaxSegments, "A scan can be stored with at most 100 segments.");
    Require(scan.labels.size() <= kCentroidNumberBits + 1, "The scan has too many label peaks.");
    Require(segments > 0 || centroidCount == 0, "A scan with label peaks needs a segment.");

    PKT_HEADER header = {.segmentCount = static_cast<std::uint32_t>(segments),
                         .profileWords = Words(profileSize),
                         .flags = flags,
                         .peakFlagWords = Words(m_labels.size() * kWordSize),
                         .noiseWords = Words(m_noise.size())};
    if (centroidCount > 0) {
      header.centroidWords = Words(segments * kWordSize + centroidCount * sizeof(WideCentroid));
    }
    if (HasResolutions()) header.resolutionWords = 1 + header.peakFlagWords;

    m_blob = PlainArray<std::byte>::ForOverwrite(Words(header.BlobSize()) * kWordSize);
    m_next = m_blob.data();
    Put(header);
    for (const auto& segment : scan.segments) {
      Put(SegmentRange{static_cast<float>(segment.lowMass), static_cast<float>(segment.highMass)});
    }
  }

  template <PlainData T>
  void Put(const T& value, std::size_t size = sizeof(T)) {
    std::memcpy(m_next, &value, size);
    m_next += size;
  }

  void PutIntensities(Points points) {
    std::byte* next = Claim(points.size() * sizeof(float));
    for (const _kv_data_peak& point : points) Store(next, static_cast<float>(point.intensity));
  }

  /// One segment's part of the centroid block, from points or from labels.
  template <class Peak>
  void PutCentroids(std::span<const Peak> peaks) {
    Put(static_cast<std::uint32_t>(peaks.size()));
    std::byte* next = Claim(peaks.size() * sizeof(WideCentroid));
    for (const Peak& peak : peaks) {
      // Field by field: the compiler would build a whole packed record on the stack and copy that.
      Store(next, double{peak.mass});
      Store(next, static_cast<float>(peak.intensity));
    }
  }

  /// The whole centroid block: each label goes to the first segment that reaches up to it.
  void PutLabelsAsCentroids(std::span<const KRFTScanData::Segment> segments) {
    if (m_labels.empty()) return;
    std::span<const LabelPeak> left = m_labels;
    for (const auto& segment : segments.first(segments.size() - 1)) {
      const double highMass = static_cast<float>(segment.highMass);
      const auto end = std::ranges::find_if(
          left, [highMass](const LabelPeak& label) { return highMass < label.mass; });
      PutCentroids<LabelPeak>({left.begin(), end});
      left = {end, left.end()};
    }
    PutCentroids(left);
  }

  PlainArray<std::byte> Finish() {
    HasResolutions() ? PutLabelBlocks<true>() : PutLabelBlocks<false>();
    std::ranges::copy(m_noise, m_next);
    return std::move(m_blob);
  }

 private:
  bool HasResolutions() const { return !m_labels.empty() && m_labels.front().resolution != 0; }

  /// The peak flags and the resolutions, in one pass over the labels.
  template <bool kResolutions>
  void PutLabelBlocks() {
    std::byte* words = Claim(m_labels.size() * kWordSize);
    if (kResolutions) Put(kResolutionMarker);
    std::byte* resolutions = Claim(kResolutions ? m_labels.size() * sizeof(float) : 0);
    for (std::uint32_t number = 0; const LabelPeak& label : m_labels) {
      Store(words, std::uint32_t{label.charge} << kChargeShift |
                       kStoredFlags[label.flags % kStoredFlags.size()] | number++);
      if (kResolutions) Store(resolutions, float{label.resolution});
    }
  }

  /// The next `size` bytes. Loops fill them through a local pointer, which, unlike a member, their
  /// stores cannot be suspected of changing.
  std::byte* Claim(std::size_t size) { return std::exchange(m_next, m_next + size); }

  static void Store(std::byte*& next, auto value) {
    std::memcpy(next, &value, sizeof value);
    next += sizeof value;
  }

  std::span<const LabelPeak> m_labels;
  ByteView m_noise;
  PlainArray<std::byte> m_blob;
  std::byte* m_next = nullptr;
};

/// Instruments put the first point one step above the segment's low mass. Points that lie
/// otherwise get a grid made from their own spacing.
Grid MassGridOf(const KRFTScanData::Segment& segment) {
  constexpr double kTolerance = 1e-6;  // In steps.
  const Points points = segment.points;
  Grid grid = {.runCount = 1, .lastIndex = static_cast<std::uint32_t>(points.size())};
  if (points.empty()) return grid;

  const double first = points.front().mass;
  const double last = points.back().mass;
  grid.start = segment.lowMass;
  grid.step = first - segment.lowMass;
  if (std::abs(grid.At(grid.lastIndex) - last) <= kTolerance * grid.step) return grid;

  grid.step = points.size() > 1 ? (last - first) / static_cast<double>(points.size() - 1) : 0;
  grid.start = first - grid.step;
  return grid;
}

/// One segment of an FT profile, cut into runs.
class FrequencySegment {
 public:
  FrequencySegment(Points points, const Calibration& calibration) {
    if (std::ranges::none_of(points, IsSignal)) return;
    const double first = points[0].extra.Frequency();
    m_grid.step = points.size() > 1 ? points[1].extra.Frequency() - first : 0;
    m_grid.start = first - m_grid.step;
    m_grid.lastIndex = points.size() > 1 ? IndexOf(points.back()) : 1;

    for (std::size_t k = 0; k < points.size();) {
      if (!IsSignal(points[k])) {
        ++k;
        continue;
      }
      const std::uint32_t index = points.size() > 1 ? IndexOf(points[k]) : 1;
      k += AddRun(points.subspan(k), index, calibration);
    }
    m_grid.runCount = static_cast<std::uint32_t>(m_runs.size());
  }

  bool HasRuns() const { return !m_runs.empty(); }
  std::size_t StoredSize() const {
    return sizeof(Grid) + m_runs.size() * sizeof(RunHeader) + m_valueCount * sizeof(float);
  }

  void PutInto(BlobBuilder& blob) const {
    blob.Put(m_grid);
    for (const PendingRun& run : m_runs) {
      blob.Put(run.header);
      blob.PutIntensities({run.points, run.header.count});
    }
  }

 private:
  struct PendingRun {
    RunHeader header;
    const _kv_data_peak* points;
  };

  static bool IsSignal(const _kv_data_peak& point) { return point.intensity > 0; }

  double PositionOf(const _kv_data_peak& point) const {
    return (point.extra.Frequency() - m_grid.start) / m_grid.step + 0.5;
  }

  std::uint32_t IndexOf(const _kv_data_peak& point) const {
    const double position = PositionOf(point);
    Require(position >= 1 && position < kMaxFrequencyIndex + 1.0, kNeedsFrequencies);
    return static_cast<std::uint32_t>(position);
  }

  /// Adds the run that `points` begins with, and returns its length.
  std::uint32_t AddRun(Points points, std::uint32_t index, const Calibration& calibration) {
    const auto residual = [&](const _kv_data_peak& point) {
      return point.mass - calibration.MassAt(point.extra.Frequency());
    };
    const double offset = residual(points[0]);
    Require(std::isfinite(offset), kNeedsFrequencies);
    std::uint32_t count = 1;
    // A point that skips part of the grid would read back at the wrong mass in the same run.
    while (count < points.size() && IsSignal(points[count]) &&
           std::abs(residual(points[count]) - offset) <= kMaxOffsetDrift &&
           PositionOf(points[count]) < index + count + 1.0) {
      ++count;
    }
    m_runs.push_back({{index, count, static_cast<float>(offset)}, points.data()});
    m_valueCount += count;
    return count;
  }

  static constexpr const char* kNeedsFrequencies =
      "The points of an FT profile must carry frequencies that lie on one grid.";

  Grid m_grid;
  std::vector<PendingRun> m_runs;
  std::size_t m_valueCount = 0;
};

}  // namespace

PlainArray<std::byte> CompressCentroids(const KRFTScanData& scan) {
  const std::size_t pointCount = scan.PointCount();
  BlobBuilder blob(scan, kWideCentroids, 0, pointCount);
  if (pointCount > 0) {
    for (const auto& segment : scan.segments) blob.PutCentroids(segment.points);
  }
  return blob.Finish();
}

PlainArray<std::byte> CompressProfiles(const KRFTScanData& scan) {
  const std::size_t pointCount = scan.PointCount();
  const std::size_t profileSize =
      scan.segments.size() * (sizeof(Grid) + kShortRunHeaderSize) + pointCount * sizeof(float);
  BlobBuilder blob(scan, kWideCentroids, pointCount > 0 ? profileSize : 0, scan.labels.size());
  if (pointCount > 0) {
    for (const auto& segment : scan.segments) {
      const Grid grid = MassGridOf(segment);
      blob.Put(grid);
      blob.Put(RunHeader{.count = grid.lastIndex}, kShortRunHeaderSize);
      blob.PutIntensities(segment.points);
    }
  }
  blob.PutLabelsAsCentroids(scan.segments);
  return blob.Finish();
}

PlainArray<std::byte> CompressProfiles(const KRFTScanData& scan, const Calibration& calibration) {
  std::vector<FrequencySegment> profile;
  profile.reserve(scan.segments.size());
  for (const auto& segment : scan.segments) profile.emplace_back(segment.points, calibration);
  if (std::ranges::none_of(profile, &FrequencySegment::HasRuns)) profile.clear();

  std::size_t profileSize = 0;
  for (const FrequencySegment& segment : profile) profileSize += segment.StoredSize();
  BlobBuilder blob(scan, kWideCentroids | kRunsHaveOffsets, profileSize, scan.labels.size());
  for (const FrequencySegment& segment : profile) segment.PutInto(blob);
  blob.PutLabelsAsCentroids(scan.segments);
  return blob.Finish();
}

}  // namespace Vexmoor::KRFTPktSupport
