#pragma once

#include <span>

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/packets/extra_scan_info.h"
#include "vexmoor/packets/packet_source.h"
#include "vexmoor/packets/plain_array.h"
#include "vexmoor/packets/prof_index.h"

namespace Vexmoor {

using PointArray = PlainArray<_kv_data_peak>;

/// What the `...Pkt` classes share. They do all their work in their constructors: a decoder turns a
/// whole stored scan into points, a writer packs points.
///
/// A decoding constructor takes the packet stream as a view, or as a file and the stream's position
/// in it, and the scan's offset in the stream. It throws `CCorruptFileException` when the stored
/// bytes cannot be what they claim. Afterwards only `BytePointer`, `Stored` and `OnSave` need the
/// view. A writer borrows the caller's points.
class CDataPktBase {
 public:
  CDataPktBase(const CDataPktBase&) = delete;
  CDataPktBase& operator=(const CDataPktBase&) = delete;
  virtual ~CDataPktBase() = default;

  /// The number of segments.
  virtual int NumberOfIndices() const { return 1; }
  /// A format without segments ignores `segment`, here and below.
  virtual int NumPackets(int segment) const;
  /// Never null: a segment without points answers with one zero point.
  virtual const _kv_data_peak* pPackets(int segment) const;
  /// The point with that number, in the format's own numbering; a zero point when there is none.
  virtual const _kv_data_peak& get_packet(int index) const;
  const _kv_data_peak& get_packet(int index, int /*segment*/) const { return get_packet(index); }
  /// The scan's first point, however the format numbers it; a zero point for an empty scan.
  const _kv_data_peak& FirstPoint() const;
  /// The index record of a segment; null for a format that has none.
  virtual const CProfIndex* SegmentIndex(int segment) const;
  /// Labels and noise; null for a writer.
  const CExtraScanInfo* GetExtraScanInfo() const { return m_isWriter ? nullptr : &m_extraInfo; }

  /// Hands a segment's points over, without a copy where they are an array of their own. The
  /// decoder may have no points for that segment afterwards.
  virtual PointArray TakePoints(int segment);
  /// Hands the labels and noise over, and keeps none.
  CExtraScanInfo TakeExtraScanInfo() { return std::move(m_extraInfo); }

  /// The packed form: for a writer, exactly the bytes to append to the packet stream.
  ByteView Stored() const { return m_stored.View(); }
  virtual const std::byte* BytePointer() const { return Stored().data(); }
  /// Writes `Stored()` at the file's position; 0 on failure. The formats that only instruments
  /// produce write nothing and return 1.
  virtual int OnSave(File* file) const;

  /// Makes the points `count` in number: the first are kept, new ones are zero.
  void UpdatePacketBuffer(int count);

  /// 1 when the stored bytes were read from a file, 0 when they are used in place.
  int FileTooLargeToMap() const { return m_readFromFile; }
  void FileTooLargeToMap(int readFromFile) { m_readFromFile = readFromFile; }

 protected:
  /// A decoder of `count` zero points.
  explicit CDataPktBase(int count = 0) { UpdatePacketBuffer(count); }
  /// A decoder over `stored`, which came from `file` unless that is null.
  CDataPktBase(PacketBytes stored, const File* file)
      : m_stored(std::move(stored)), m_readFromFile(file != nullptr) {}
  /// A writer. Throws `std::invalid_argument` for a negative count, or a null array with a count.
  CDataPktBase(const _kv_data_peak* points, int count);

  std::span<const _kv_data_peak> Points() const { return {m_points.data(), m_points.size()}; }
  void AdoptPoints(PointArray points);
  void AdoptExtraScanInfo(CExtraScanInfo info) { m_extraInfo = std::move(info); }
  void AdoptStored(PacketBytes stored) { m_stored = std::move(stored); }

  static constexpr _kv_data_peak kZeroPoint = {};

 private:
  PacketBytes m_stored;
  PointArray m_ownedPoints;
  std::span<const _kv_data_peak> m_points;  // The owned points, or a writer's input.
  CExtraScanInfo m_extraInfo;
  int m_readFromFile = 0;
  bool m_isWriter = false;
};

}  // namespace Vexmoor
