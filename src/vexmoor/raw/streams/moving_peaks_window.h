#pragma once

#include <cstdint>

#include "vexmoor/core/archive.h"

namespace Vexmoor {

class CUVScanHeader;

/// The bytes of single PDA scans within a packet stream of any length.
///
/// A scan is its readings and then its index entries, and begins where the scan before it ends. The
/// stream is mapped whole, so the window moves by arithmetic alone, and two index records place it.
class CMovingPeaksWindow {
 public:
  /// What `IndexOffsetInScan` gives for a scan that is not there.
  static constexpr std::int64_t kNoOffset = 0xFFFFFFFF;

  /// The stream's bytes and `index` must outlive their use here.
  void Bind(ByteView stream, const CUVScanHeader* index, WORD revision, int firstScan);
  /// Takes the stream's bytes after a refresh.
  void Rebind(ByteView stream) { m_stream = stream; }
  /// Lets go of them.
  void UnmapView() { m_stream = {}; }

  /// The scan's place in the index, from 0; -1 when it is not there.
  int ScanIndexOf(int scanNumber) const;
  /// The scan's bytes; none when it is not in the index, or not in the stream.
  ByteView ScanPointer(int scanNumber) const;
  /// Their number, or -1.
  int ScanSize(int scanNumber) const;
  /// Where `dataOffset`, a position in the stream, lies in those bytes.
  std::int64_t IndexOffsetInScan(int scanNumber, std::int64_t dataOffset) const;

 private:
  std::uint64_t StartOf(int index) const;

  ByteView m_stream;
  const CUVScanHeader* m_index = nullptr;
  WORD m_revision = kCurrentRevision;
  int m_firstScan = 1;
};

}  // namespace Vexmoor
