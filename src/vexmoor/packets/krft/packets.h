// The decoders and writers of the KR and FT formats.
//
// A decoder's `count` is the blob's length if the caller knows it, which saves a read from a file;
// any other number does no harm. `inclRefPeaks` nonzero keeps reference and exception peaks. A blob
// whose structure is unsound decodes to a scan without segments.
//
// A writer throws `std::invalid_argument` for a scan that would not read back as it was given: over
// 100 segments, over 2^18 labels, or as its class says.
#pragma once

#include <vector>

#include "vexmoor/packets/decoder.h"
#include "vexmoor/packets/krft/blob.h"
#include "vexmoor/packets/krft/scan_data.h"

namespace Vexmoor {

namespace KRFTPktSupport {
struct ExpandedPoints;
struct ExpandedLabels;
}  // namespace KRFTPktSupport

/// `get_packet` numbers the points from 0 across all segments.
class CKRFTBasePkt : public CDataPktBase {
 public:
  /// 0 for a writer.
  int NumberOfIndices() const override { return static_cast<int>(m_indices.size()); }
  /// For a writer, the blob's length in bytes.
  int NumPackets(int segment) const override;
  const _kv_data_peak* pPackets(int segment) const override;
  const CProfIndex* SegmentIndex(int segment) const override;
  PointArray TakePoints(int segment) override;

  /// Throws `std::invalid_argument` when there is no such segment.
  const CProfIndex& operator[](int segment) const;
  int FirstPacket() const { return m_indices.empty() ? 0 : m_indices.front().FirstPacket(); }
  int LastPacket() const { return m_indices.empty() ? 0 : m_indices.back().LastPacket(); }
  /// The points decoded or, for a writer, the blob's length in bytes.
  int TotalSamplePackets() const { return m_total; }
  int TotalNumberPackets() const { return m_total; }

  /// What the blob holds, before any peak is dropped.
  int GetNrOfCentroidPeaks() const { return static_cast<int>(m_blob.centroidCount); }
  /// The grid points of a KR profile; the most points that an FT profile can expand to.
  virtual int GetNrOfProfilePeaks() const;
  int GetNrOfNoiseInfoPackets() const;

  static std::uint64_t GetPacketBufferSize(const KRFTPktSupport::PKT_HEADER& header) {
    return header.BlobSize();
  }

 protected:
  CKRFTBasePkt(const PacketSource& source, std::int64_t position, int count,
               KRFTPktSupport::BlobRules rules);
  explicit CKRFTBasePkt(PlainArray<std::byte> blob);

  const KRFTPktSupport::PKT_BUFFER_INFO& Blob() const { return m_blob; }

  /// The index records number each segment's points from `firstNumber`.
  void AdoptSegments(KRFTPktSupport::ExpandedPoints expanded, int firstNumber);
  /// Comes after `AdoptSegments`: rejected labels take the segments with them.
  void AdoptLabelsAndNoise(KRFTPktSupport::ExpandedLabels expanded);

 private:
  std::span<const _kv_data_peak> PointsOf(int segment) const;

  KRFTPktSupport::PKT_BUFFER_INFO m_blob;
  std::vector<CProfIndex> m_indices;
  int m_total = 0;
};

/// KR centroids. The decoder gives neither labels nor noise, whatever the blob holds.
class CKRCentPkt final : public CKRFTBasePkt {
 public:
  CKRCentPkt(ByteView view, std::int64_t position, int count, const File* file,
             std::int64_t fileBase, int inclRefPeaks);
  explicit CKRCentPkt(const KRFTScanData& scan);
  explicit CKRCentPkt(const CRawScan* scan);
};

/// A KR profile, on a grid that is linear in mass, with its labels and noise. The writer stores no
/// masses: a segment's points must be evenly spaced.
class CKRProfPkt final : public CKRFTBasePkt {
 public:
  CKRProfPkt(ByteView view, std::int64_t position, int count, const File* file,
             std::int64_t fileBase, int inclRefPeaks);
  explicit CKRProfPkt(const KRFTScanData& scan);
  explicit CKRProfPkt(const CRawScan* scan);
};

/// FT centroids with their labels and noise. The writer needs a label for each point, or none; the
/// decoder keeps the label of each point that it keeps, and only those.
class CFTCentPkt final : public CKRFTBasePkt {
 public:
  CFTCentPkt(ByteView view, std::int64_t position, int count, const File* file,
             std::int64_t fileBase, int inclRefPeaks);
  explicit CFTCentPkt(const KRFTScanData& scan);
  explicit CFTCentPkt(const CRawScan* scan);
};

/// An FT profile, on a grid that is linear in frequency, with its labels and noise. Every point
/// carries its frequency in `extra`, and the event's mass calibrators turn that into its mass.
class CFTProfPkt final : public CKRFTBasePkt {
 public:
  CFTProfPkt(ByteView view, std::int64_t position, int count, const CScanEvent* event,
             const File* file, std::int64_t fileBase, int inclRefPeaks);
  /// A segment's first two points must be neighbours on its grid. Without an event or a scan, the
  /// blob has no bytes at all.
  CFTProfPkt(const KRFTScanData& scan, const CScanEvent* event);
  CFTProfPkt(const CRawScan* scan, const CScanEvent* event);

  int GetNrOfProfilePeaks() const override;

 private:
  /// The most zero points that come back for one gap.
  static constexpr unsigned m_uMaxZeroPkts = 8;
};

}  // namespace Vexmoor
