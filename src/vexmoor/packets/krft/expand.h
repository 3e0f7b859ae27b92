// From a checked blob to points, labels and noise.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "vexmoor/packets/decoder.h"
#include "vexmoor/packets/krft/blob.h"

namespace Vexmoor::KRFTPktSupport {

/// The points of all segments, back to back.
struct ExpandedPoints {
  PointArray points;
  std::vector<int> counts;  ///< For each segment; empty when the blob lacks the block.
};

struct ExpandedLabels {
  PlainArray<LabelPeak> labels;
  /// The reference and exception peaks, whether or not they are also in `labels`. Only
  /// `ExpandLabelBuffer` fills it, for the FT profile.
  std::vector<LabelPeak> flagged;
  /// A peak-flag word names a centroid that is not there. No label can be trusted then.
  bool rejected = false;
};

/// The centroids as points and, unless `labels` is null, in the same pass as labels. Reference and
/// exception peaks are dropped once a peak-flag word names one; then their labels go with them, so
/// that each label stays with its point.
ExpandedPoints ExpandCentroidBuffer(const PKT_BUFFER_INFO& blob, bool keepReferencePeaks,
                                    ExpandedLabels* labels);

/// Tells which centroids `ExpandCentroidBuffer` drops, by their numbers across all segments. It
/// views the blob's peak-flag words, which must outlive it.
class DroppedCentroids {
 public:
  DroppedCentroids(const PKT_BUFFER_INFO& blob, bool keepReferencePeaks);

  bool Contains(std::size_t number) const {
    switch (m_rule) {
      case Rule::kNone: return false;
      case Rule::kAll: return true;
      case Rule::kByAscendingWords: return HasFlaggedWord(number);
      case Rule::kByNumbers: return std::binary_search(m_numbers.begin(), m_numbers.end(), number);
    }
    return false;
  }

 private:
  enum class Rule : std::uint8_t { kNone, kAll, kByAscendingWords, kByNumbers };

  /// Whether any of the words that name the centroid marks it. Needs ascending words.
  bool HasFlaggedWord(std::size_t number) const;

  Rule m_rule = Rule::kNone;
  ByteView m_words = {};
  std::vector<std::uint32_t> m_numbers = {};  ///< Ascending; filled only for `kByNumbers`.
};

/// The centroids as labels. Those that are reference or exception peaks, by the header's flags or
/// by a peak-flag word of their own, are also in `flagged`, and are dropped unless
/// `keepReferencePeaks`.
ExpandedLabels ExpandLabelBuffer(const PKT_BUFFER_INFO& blob, bool keepReferencePeaks);

PlainArray<NoiseInfoPacket> ExpandNoiseInfoBuffer(const PKT_BUFFER_INFO& blob);

/// A KR profile: every point of every grid.
ExpandedPoints ExpandProfileBuffer(const PKT_BUFFER_INFO& blob);

struct FrequencyProfileOptions {
  Calibration calibration;
  /// The most zero points that one gap is filled with.
  std::uint32_t maxZeros = 0;
  /// The runs under these labels take their flags.
  std::span<const LabelPeak> flaggedLabels;
  bool keepReferencePeaks = false;
};

/// An FT profile: the runs, with a few zero points on either side.
ExpandedPoints ExpandProfileBuffer(const PKT_BUFFER_INFO& blob,
                                   const FrequencyProfileOptions& options);

/// The most points that an FT profile can expand to.
int MostPoints(const PKT_BUFFER_INFO& blob, std::uint32_t maxZeros);

}  // namespace Vexmoor::KRFTPktSupport
