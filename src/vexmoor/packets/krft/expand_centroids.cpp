#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>

#include "vexmoor/packets/krft/expand.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor::KRFTPktSupport {
namespace {

/// What each combination of the five stored flags stands for in a point or in a label.
constexpr std::array<std::uint8_t, 32> FlagTable(std::uint8_t PeakFlag::*meaning) {
  std::array<std::uint8_t, 32> table = {};
  for (std::uint32_t bits = 0; bits < table.size(); ++bits) {
    for (const PeakFlag& flag : kPeakFlags) {
      if ((bits << kFlagShift & flag.stored) != 0) table[bits] |= flag.*meaning;
    }
  }
  return table;
}

std::uint8_t PointFlags(std::uint32_t word) {
  static constexpr auto kTable = FlagTable(&PeakFlag::point);
  return kTable[(word & kFlagBits) >> kFlagShift];
}

std::uint8_t LabelFlags(std::uint32_t word) {
  static constexpr auto kTable = FlagTable(&PeakFlag::label);
  return kTable[(word & kFlagBits) >> kFlagShift];
}

std::uint8_t Charge(std::uint32_t word) { return static_cast<std::uint8_t>(word >> kChargeShift); }

bool HasResolutions(const PKT_BUFFER_INFO& blob) {
  return !blob.resolutions.empty() &&
         LoadAt<std::uint32_t>(blob.resolutions, 0) == kResolutionMarker;
}

/// A blob of bare centroids says in one of two ways that they are not worth labelling.
bool HasLabels(const PKT_BUFFER_INFO& blob) {
  constexpr std::uint32_t kEverythingMasked = 0x3FFFF;
  const PKT_HEADER& header = blob.header;
  if (header.centroidWords == 0) return false;
  if (header.profileWords != 0 || HasResolutions(blob)) return true;
  if ((header.flags & kEverythingMasked) == kEverythingMasked) return false;
  return header.flags != 0 || header.peakFlagWords != 0;
}

/// Takes the rest from `model` in one piece: field by field, a point costs three times the stores.
void StorePoint(_kv_data_peak* point, double intensity, double mass, const _kv_data_peak& model) {
  constexpr std::size_t kRest = offsetof(_kv_data_peak, extra);
  point->intensity = intensity;
  point->mass = mass;
  std::memcpy(&MutableBytesOf(*point)[kRest], &BytesOf(model)[kRest], sizeof model - kRest);
}

/// A value for each centroid. With a stride of 0, they all share one.
template <class T>
struct Column {
  const std::byte* next;
  std::size_t stride;

  T Take() { return LoadUnaligned<T>(std::exchange(next, next + stride)); }
};

/// Fills the points, the labels or both from the centroid block and the blocks that annotate it.
template <bool kPoints, bool kLabels>
class CentroidExpansion {
 public:
  explicit CentroidExpansion(const PKT_BUFFER_INFO& blob)
      : m_blob(blob),
        m_labelBits(blob.header.LabelBits()),
        m_points(PointArray::ForOverwrite(kPoints ? blob.centroidCount : 0)),
        m_labels(PlainArray<LabelPeak>::ForOverwrite(kLabels ? blob.centroidCount : 0)) {
    // As a rule, word i describes centroid i and adds only a charge: then one pass does it all.
    const bool wordForEach = blob.PeakFlagCount() == blob.centroidCount;
    const std::uint32_t surprises =
        blob.wideCentroids ? Widen<WideCentroid>(wordForEach) : Widen<NarrowCentroid>(wordForEach);
    if (wordForEach && (surprises & kCentroidNumberBits) != 0) {
      for (LabelPeak& label : m_labels) label.charge = Charge(blob.header.flags & m_labelBits);
    }
    const bool flaggedByDefault = (blob.header.flags & kStoredReferenceOrException) != 0;
    if (!wordForEach || surprises != 0 || flaggedByDefault) ApplyPeakFlags();
  }

  ExpandedPoints TakePoints(bool keepReferencePeaks) {
    const bool drop = m_pointsAreFlagged && !keepReferencePeaks;
    std::vector<int> counts;
    counts.reserve(m_blob.segments.size());
    std::size_t kept = 0;
    for (const Segment& segment : m_blob.segments) {
      const std::size_t end =
          drop ? DropFlaggedPoints(segment, kept) : kept + segment.centroidCount;
      counts.push_back(static_cast<int>(end - kept));
      kept = end;
    }
    m_points.Truncate(kept);
    return {std::move(m_points), std::move(counts)};
  }

  ExpandedLabels TakeLabels(bool keepReferencePeaks) {
    if (m_hasStrayWord) return {{}, {}, true};
    if constexpr (kPoints) {
      // Label i describes point i, and the arithmetic of FT centroid scans pairs them by position:
      // so a label goes exactly where its point goes, whatever its own flags and the masks say.
      if (m_pointsAreFlagged && !keepReferencePeaks) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_labels.size(); ++i) {
          if ((m_points[i].flags & kPeakReferenceOrException) == 0) m_labels[kept++] = m_labels[i];
        }
        m_labels.Truncate(kept);
      }
      return {std::move(m_labels), {}, false};
    }
    std::vector<LabelPeak> flagged;
    if (m_labelsAreFlagged) {
      const auto isFlagged = [](const LabelPeak& label) {
        return (label.flags & kLabelReferenceOrException) != 0;
      };
      std::ranges::copy_if(m_labels, std::back_inserter(flagged), isFlagged);
      if (!keepReferencePeaks) m_labels.EraseIf(isFlagged);
    }
    return {std::move(m_labels), std::move(flagged), false};
  }

 private:
  Column<float> Resolutions() const {
    static constexpr float kUnknown = 0;
    if (!kLabels || !HasResolutions(m_blob)) return {BytesOf(kUnknown).data(), 0};
    const ByteView values = Slice(m_blob.resolutions, kWordSize, m_labels.size() * sizeof(float));
    return {values.data(), sizeof(float)};
  }

  /// Takes the charges from the peak-flag words if `wordForEach`, and returns the bits in which
  /// those differ from bare running numbers.
  template <class Entry>
  std::uint32_t Widen(bool wordForEach) {
    const std::uint32_t defaults = m_blob.header.flags;
    const _kv_data_peak model = {.flags = PointFlags(defaults)};
    const std::uint8_t labelFlags = LabelFlags(defaults & m_labelBits);
    const std::uint8_t chargeBits = Charge(m_labelBits);
    Column<float> resolutions = Resolutions();
    Column<std::uint32_t> words = {BytesOf(m_blob.header.flags).data(), 0};
    if (wordForEach) words = {m_blob.peakFlags.data(), kWordSize};
    _kv_data_peak* const points = m_points.data();
    LabelPeak* const labels = m_labels.data();

    std::uint32_t surprises = 0;
    for (const Segment& segment : m_blob.segments) {
      Column<decltype(Entry::mass)> masses = {segment.centroids, sizeof(Entry)};
      Column<float> intensities = {segment.centroids + offsetof(Entry, intensity), sizeof(Entry)};
      const std::size_t end = segment.firstCentroid + segment.centroidCount;
      for (std::size_t i = segment.firstCentroid; i < end; ++i) {
        const double mass = masses.Take();
        const float intensity = intensities.Take();
        const std::uint32_t word = words.Take();
        surprises |= word ^ static_cast<std::uint32_t>(i);
        if constexpr (kPoints) {
          StorePoint(points + i, intensity, mass, model);
        }
        if constexpr (kLabels) {
          labels[i] = {.mass = mass,
                       .intensity = intensity,
                       .resolution = resolutions.Take(),
                       .charge = static_cast<std::uint8_t>(Charge(word) & chargeBits),
                       .flags = labelFlags};
        }
      }
    }
    return surprises & ~kChargeBits;
  }

  void ApplyPeakFlags() {
    std::uint8_t pointFlags = 0;
    // Word 3 flags every label, and so splits them off alone; points go only once a word names one.
    std::uint8_t labelFlags =
        kLabels && m_blob.centroidCount > 0 ? LabelFlags(m_blob.header.flags & m_labelBits) : 0;
    for (std::size_t i = 0; i < m_blob.PeakFlagCount(); ++i) {
      const std::uint32_t word = m_blob.PeakFlagWord(i);
      const std::uint32_t number = word & kCentroidNumberBits;
      if (number >= m_blob.centroidCount) {
        m_hasStrayWord = true;
        continue;
      }
      if constexpr (kPoints) {
        m_points[number].flags |= PointFlags(word);
        pointFlags |= m_points[number].flags;
      }
      if constexpr (kLabels) {
        m_labels[number].charge = Charge(word & m_labelBits);
        m_labels[number].flags |= LabelFlags(word & m_labelBits);
        labelFlags |= m_labels[number].flags;
      }
    }
    m_pointsAreFlagged = (pointFlags & kPeakReferenceOrException) != 0;
    m_labelsAreFlagged = (labelFlags & kLabelReferenceOrException) != 0;
  }

  /// Moves the segment's other points down to position `to`, and returns where they end.
  std::size_t DropFlaggedPoints(const Segment& segment, std::size_t to) {
    for (std::size_t i = 0; i < segment.centroidCount; ++i) {
      const _kv_data_peak point = m_points[segment.firstCentroid + i];
      if ((point.flags & kPeakReferenceOrException) == 0) m_points[to++] = point;
    }
    return to;
  }

  const PKT_BUFFER_INFO& m_blob;
  std::uint32_t m_labelBits;
  PointArray m_points;
  PlainArray<LabelPeak> m_labels;
  // Only a point that a peak-flag word describes makes the first true; defaults alone do not.
  bool m_pointsAreFlagged = false;
  bool m_labelsAreFlagged = false;
  bool m_hasStrayWord = false;
};

}  // namespace

ExpandedPoints ExpandCentroidBuffer(const PKT_BUFFER_INFO& blob, bool keepReferencePeaks,
                                    ExpandedLabels* labels) {
  if (blob.header.centroidWords == 0) return {};
  if (labels == nullptr || !HasLabels(blob)) {
    return CentroidExpansion<true, false>(blob).TakePoints(keepReferencePeaks);
  }
  CentroidExpansion<true, true> both(blob);
  *labels = both.TakeLabels(keepReferencePeaks);
  return both.TakePoints(keepReferencePeaks);
}

ExpandedLabels ExpandLabelBuffer(const PKT_BUFFER_INFO& blob, bool keepReferencePeaks) {
  if (!HasLabels(blob)) return {};
  return CentroidExpansion<false, true>(blob).TakeLabels(keepReferencePeaks);
}

DroppedCentroids FindDroppedCentroids(const PKT_BUFFER_INFO& blob, bool keepReferencePeaks) {
  // The rule of `CentroidExpansion`: a word that names a reference or exception peak starts the
  // dropping, and then every such peak goes, also those that are such by word 3 alone.
  DroppedCentroids dropped;
  if (keepReferencePeaks) return dropped;
  const bool allFlagged = (blob.header.flags & kStoredReferenceOrException) != 0;
  for (std::size_t i = 0; i < blob.PeakFlagCount(); ++i) {
    const std::uint32_t word = blob.PeakFlagWord(i);
    const std::uint32_t number = word & kCentroidNumberBits;
    if (number >= blob.centroidCount) continue;
    if (allFlagged) return {.all = true};
    if ((word & kStoredReferenceOrException) != 0) dropped.numbers.push_back(number);
  }
  if (!std::ranges::is_sorted(dropped.numbers)) std::ranges::sort(dropped.numbers);
  return dropped;
}

PlainArray<NoiseInfoPacket> ExpandNoiseInfoBuffer(const PKT_BUFFER_INFO& blob) {
  auto noise =
      PlainArray<NoiseInfoPacket>::ForOverwrite(blob.noise.size() / sizeof(NoiseInfoPacket));
  const MutableByteView bytes = std::as_writable_bytes(std::span(noise));
  std::copy_n(blob.noise.begin(), bytes.size(), bytes.begin());
  return noise;
}

}  // namespace Vexmoor::KRFTPktSupport
