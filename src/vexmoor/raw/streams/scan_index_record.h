// Single index records, for clients that build or read them one at a time.
#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"
#include "vexmoor/packets/scan_index.h"

namespace Vexmoor {

/// The index record of an MS scan; `_kv_scan_index` explains its fields.
class CScanIndex : public CQDObject {
 public:
  // Puts every field back to its initial value, so one object can serve for several records; the
  // result is 1 in each case.
  int OnCreate();

  // The distance between neighbouring records in a stored array of that revision, which can differ
  // from sizeof(_kv_scan_index).
  static int SizeOfSCANINDEX(WORD revision) { return _kv_scan_index::StoredSize(revision); }
  /// `count` records of `revision` in the current layout, which the caller frees with `delete[]`;
  /// null when there are none or they are in that layout already.
  static _kv_scan_index* UpdateToPost64BitFileSizeAllowanceVersion(ByteView stored, int count,
                                                                   WORD revision);

  // Refers to the block inside this object, so later setter calls show through it, and it must not
  // outlive the object.
  const _kv_scan_index& Record() const { return m_block; }
  // The upper half of ScanTypeIndex: 0x00020003 gives segment 2, and the initial -1 gives -1. The
  // cast keeps 16 bits, so segments above 32767 come out negative.
  std::int16_t Segment() const { return static_cast<std::int16_t>(m_block.ScanTypeIndex >> 16); }

  // Index of the scan's own event among the trailer scan events, counted from 0.
  int TrailerOffset() const { return m_block.TrailerOffset; }
  void TrailerOffset(int value) { m_block.TrailerOffset = value; }
  // Segment and event packed as segment << 16 | event, so event 3 of segment 2 is 131075.
  // CScanEventFileMap looks up the method's event by this value.
  int ScanTypeIndex() const { return m_block.ScanTypeIndex; }
  void ScanTypeIndex(int value) { m_block.ScanTypeIndex = value; }
  // CScanHeader::OnSave replaces this number in the saved copy when the scans are in random order.
  int ScanNumber() const { return m_block.ScanNumber; }
  void ScanNumber(int value) { m_block.ScanNumber = value; }
  int PacketType() const { return m_block.PacketType; }
  void PacketType(int value) { m_block.PacketType = value; }
  int NumberOfPackets() const { return m_block.NumberOfPackets; }
  void NumberOfPackets(int value) { m_block.NumberOfPackets = value; }
  // The sort key for saving scans that arrived in random order; there a NaN goes last.
  double StartTime() const { return m_block.StartTime; }
  void StartTime(double value) { m_block.StartTime = value; }
  double TIC() const { return m_block.TIC; }
  void TIC(double value) { m_block.TIC = value; }
  double BasePeakIntensity() const { return m_block.BasePeakIntensity; }
  void BasePeakIntensity(double value) { m_block.BasePeakIntensity = value; }
  double BasePeakMass() const { return m_block.BasePeakMass; }
  void BasePeakMass(double value) { m_block.BasePeakMass = value; }
  // Kept in 64 bits, so offsets beyond 2 GB fit; callers should not narrow it to int.
  std::int64_t DataOffset() const { return m_block.DataOffset; }
  void DataOffset(std::int64_t value) { m_block.DataOffset = value; }
  int CycleNumber() const { return m_block.CycleNumber; }
  void CycleNumber(int value) { m_block.CycleNumber = value; }

 private:
  // Reading accepts a record of the archive's revision and leaves m_block in the current layout,
  // so the accessors need not know the revision.
  void Transfer(Archive& ar) override;

  // 0 is a valid index, so -1 keeps a record that was never filled in from pointing at the first
  // event. Fields not named here take the defaults of _kv_scan_index.
  _kv_scan_index m_block{.TrailerOffset = -1, .ScanTypeIndex = -1, .CycleNumber = -1};
};

/// The index record of a UV-like scan; `_kv_uv_scan_index` explains its fields.
class CUVScanIndex : public CQDObject {
 public:
  // Works as in CScanIndex, except that every field returns to the default of _kv_uv_scan_index
  // itself.
  int OnCreate();

  static int SizeOfUVSCANINDEX(WORD revision) { return _kv_uv_scan_index::StoredSize(revision); }
  /// As in `CScanIndex`.
  static _kv_uv_scan_index* UpdateToPost64BitFileSizeAllowanceVersion(ByteView stored, int count,
                                                                      WORD revision);

  // Refers to the live block, as in CScanIndex.
  const _kv_uv_scan_index& Record() const { return m_block; }

  int ScanNumber() const { return m_block.ScanNumber; }
  void ScanNumber(int value) { m_block.ScanNumber = value; }
  int PacketType() const { return m_block.PacketType; }
  void PacketType(int value) { m_block.PacketType = value; }
  int NumberOfPackets() const { return m_block.NumberOfPackets; }
  void NumberOfPackets(int value) { m_block.NumberOfPackets = value; }
  int NumberOfChannels() const { return m_block.NumberOfChannels; }
  void NumberOfChannels(int value) { m_block.NumberOfChannels = value; }
  int UniformTime() const { return m_block.UniformTime; }
  void UniformTime(int value) { m_block.UniformTime = value; }
  double Frequency() const { return m_block.Frequency; }
  void Frequency(double value) { m_block.Frequency = value; }
  double StartTime() const { return m_block.StartTime; }
  void StartTime(double value) { m_block.StartTime = value; }
  double ShortWavelength() const { return m_block.ShortWavelength; }
  void ShortWavelength(double value) { m_block.ShortWavelength = value; }
  double LongWavelength() const { return m_block.LongWavelength; }
  void LongWavelength(double value) { m_block.LongWavelength = value; }
  double TIC() const { return m_block.TIC; }
  void TIC(double value) { m_block.TIC = value; }

 private:
  // Converts older revisions while reading, as in CScanIndex.
  void Transfer(Archive& ar) override;

  _kv_uv_scan_index m_block;
};

}  // namespace Vexmoor
