// The random-access readers of the KR and FT formats. They take the decoders' arguments (see
// packets.h) and never expand the blob. They keep every point at its stored position: only sums
// of centroids leave reference and exception peaks out, those of KR centroids exactly as their
// decoder does, those of FT centroids and profiles by each centroid's own peak-flag word. What
// only some calls need is made on the first of them, so even const use is for one thread at a time.
#pragma once

#include <map>
#include <vector>

#include "vexmoor/packets/krft/blob.h"
#include "vexmoor/packets/krft/expand.h"
#include "vexmoor/packets/reader.h"
#include "vexmoor/platform/maybe.h"

namespace Vexmoor {

class CKRFTBasePackets : public CPeakPackets {
 public:
  int NumberOfIndices() const override { return NumberOfSegments(); }

  /// Mass and intensity of a segment's centroid; a zero point when there is none.
  virtual _kv_data_peak GetCentroidPeak(int index, int segment) const;
  /// The profile at a grid index; the first stored point has index 1.
  virtual _kv_data_peak GetProfilePeak(int index, int segment) const;
  /// Sums the segment's centroids in [low, high). `extra` has the mass and the position of the
  /// first most intense one.
  virtual _kv_data_peak GetIntensitySumFromCentroids(double low, double high, int segment) const;
  /// The position of the first most intense of the centroids that `GetIntensitySumFromCentroids`
  /// sums, or -1 when none of them is above 0.
  int LargestCentroidIn(double low, double high, int segment) const;

  int GetNrOfCentroidPeaks() const { return static_cast<int>(m_blob.centroidCount); }
  /// The sum of the segments' last grid indexes.
  int GetNrOfProfilePeaks() const;

  static std::uint64_t GetPacketBufferSize(const KRFTPktSupport::PKT_HEADER& header) {
    return header.BlobSize();
  }

 protected:
  CKRFTBasePackets(const PacketSource& source, std::int64_t position, int count, int inclRefPeaks,
                   KRFTPktSupport::BlobRules rules);

  const KRFTPktSupport::PKT_BUFFER_INFO& Blob() const { return m_blob; }
  int CentroidCount(int segment) const;
  /// Counts from grid index 0, so that searches and sums reach the last one.
  int GridSize(int segment) const;
  /// The value that a run with this `RunHeader::first` would begin with; 0 outside every run.
  double ProfileValue(std::int64_t position, int segment) const;

 private:
  /// A segment's runs by where they begin, cut so that none overlaps another.
  using RunMap = std::map<std::int64_t, KRFTPktSupport::Run>;

  KRFTPktSupport::PKT_BUFFER_INFO m_blob;
  std::uint32_t m_excludedBits = 0;    // Of a peak-flag word.
  mutable std::vector<RunMap> m_runs;  // Made on first use: most readers serve only centroids.
};

class CKRCentPackets final : public CKRFTBasePackets {
 public:
  CKRCentPackets(ByteView view, std::int64_t position, int count, const File* file,
                 std::int64_t fileBase, int inclRefPeaks);

  int NumPackets(int segment) const override { return CentroidCount(segment); }
  _kv_data_peak GetPeak(int index, int segment) const override;
  /// Sums what the decoder would give of the segment's first `count` centroids in [low, high).
  /// `extra` has the mass of the first most intense one.
  _kv_data_peak GetIntensitySum(double low, double high, int segment, int count) const override;
  /// Whether the decoder leaves out the segment's centroid at `index`, which `GetPeak` still gives.
  bool IsDropped(int index, int segment) const;

 private:
  const KRFTPktSupport::DroppedCentroids& Dropped() const;

  bool m_keepReferencePeaks;
  /// Found on the first call that needs it: most readers of this type serve only points.
  mutable detail::Maybe<KRFTPktSupport::DroppedCentroids> m_dropped;
};

class CKRProfPackets final : public CKRFTBasePackets {
 public:
  CKRProfPackets(ByteView view, std::int64_t position, int count, const File* file,
                 std::int64_t fileBase, int inclRefPeaks);

  int NumPackets(int segment) const override { return GridSize(segment); }
  _kv_data_peak GetPeak(int index, int segment) const override;
};

class CFTCentPackets final : public CKRFTBasePackets {
 public:
  CFTCentPackets(ByteView view, std::int64_t position, int count, const File* file,
                 std::int64_t fileBase, int inclRefPeaks);

  int NumPackets(int segment) const override { return CentroidCount(segment); }
  _kv_data_peak GetPeak(int index, int segment) const override;
  _kv_data_peak GetIntensitySum(double low, double high, int segment, int count) const override;
};

class CFTProfPackets final : public CKRFTBasePackets {
 public:
  CFTProfPackets(ByteView view, std::int64_t position, int count, const CScanEvent* event,
                 const File* file, std::int64_t fileBase, int inclRefPeaks);

  int NumPackets(int segment) const override { return GridSize(segment); }
  _kv_data_peak GetPeak(int index, int segment) const override;
  /// The mass is the grid's own, without the run's offset that the decoder adds.
  _kv_data_peak GetProfilePeak(int index, int segment) const override;
  /// Sums the labels, not the profile.
  _kv_data_peak GetIntensitySum(double low, double high, int segment, int count) const override;

 private:
  KRFTPktSupport::Calibration m_calibration;
};

}  // namespace Vexmoor
