#pragma once

#include <cstdint>
#include <memory>

#include "vexmoor/packets/packet_device.h"
#include "vexmoor/raw/devices/uv_indexed_device.h"
#include "vexmoor/scan/raw_scan.h"

namespace Vexmoor {

namespace detail {
class UVChroBuilder;
}

/// The controller of a PDA or UV detector, an A/D card or a mass spectrometer's analog inputs.
///
/// A PDA has an index record for each spectrum. The others have one for each sample, which holds a
/// reading of every channel; their `GetScan` takes a channel, from 0, and gives its whole trace.
///
///     CVirtualUV uv(raw.FileName(), VirtualDeviceType::UV, CVirtualUV::kNewController, 1);
///     uv.WriteInstData(readings, sizeof readings, packetType, channels, uniform);  // each sample
///     uv.WriteInstScanIndex(&index);   // readers see it from here on
///
/// The calls for one scan come from one thread.
class CVirtualUV : public UVIndexedDevice, public UVPacketDevice {
 public:
  CVirtualUV(const CString& fileName, VirtualDeviceType type, int controllerIndex,
             int writableMaps);

  // Reading.

  /// All zero for a number outside the run.
  _kv_uv_scan_index GetScanIndex(int scan) const;
  /// The record as a scan carries it, with the wavelengths in place of masses.
  static _kv_scan_index UVScanIndexToScanIndex(const _kv_uv_scan_index& record);
  int NumScanIndexes() const override { return Index().NumScanIndexes(); }
  int PacketType(int scan) const override { return GetScanIndex(scan).PacketType; }
  int NumberOfPackets(int scan) const override { return GetScanIndex(scan).NumberOfPackets; }
  double StartTime(int scan) const override { return GetScanIndex(scan).StartTime; }
  double TIC(int scan) const override { return GetScanIndex(scan).TIC; }
  double StartDataValue(int scan) const override { return GetScanIndex(scan).ShortWavelength; }
  double EndDataValue(int scan) const override { return GetScanIndex(scan).LongWavelength; }

  /// A spectrum or a channel's trace, scaled by the instrument's absorbance unit, which is worked
  /// out and noted in `InstID` if that has none. What cannot be read comes back without points or
  /// index record. Null only for a device of another type.
  CRawScan* GetScan(int scanOrChannel) override;
  /// The record's spectrum, or the trace of channel 0.
  CRawScan* GetScan(const _kv_uv_scan_index& record);
  /// Moves `*scan` to the next spectrum and reads it; null when there is none.
  CRawScan* GetNextScan(int* scan, const CFilter* filter);
  int SetScan(CRawScan* /*scan*/) { return 0; }

  /// The `*count` unscaled points of a channel, or of that segment of a spectrum, which the caller
  /// frees with `delete[]`; null when there are none. Throws `CFileException` for damaged data.
  _kv_data_peak* GetScanData(int scan, int* count, int channel) const;
  /// Index record `record`, counted from 0; valid until the next call.
  const _kv_uv_scan_index& get_spectrum(int record);
  /// An unscaled point of what was decoded last.
  const _kv_data_peak& get_packet(int point, const _kv_uv_scan_index& record, int segment) const;

  /// No filter tells these scans apart: any scans give one that passes all.
  void GetFilters(QdraArray<CFilter>& filters, int first, int last) const override;
  /// The arguments are as `CVirtualData::GetChro` says. The first trace decides whether all are
  /// read as channels or from spectra.
  /// Throws `CFileException` when a channel's samples are missing.
  void GetChro(CRawChro* const* traces, int count, int* added, int rebuild, int first,
               int last) override;
  /// Absorbance may be negative, so a difference is kept whatever `allowNegative` says.
  void CalcChro(CRawChro* trace, ChroTraceOperator op, const CRawChro* other,
                bool allowNegative) override;

  // Writing.

  /// Opens a scan, and gives up one that is still open. Only `put_packet` needs this call.
  void InitializeScanIndex(int scanNumber, int packetType);
  /// Appends, as they are stored: whole samples of `channels` readings, which are each followed by
  /// their time for `PacketFormat::UVChannel` unless `uniform`; or a segment's readings; or, with
  /// the two index formats, the entry of the segment written last. Other formats are ignored.
  int WriteInstData(const void* data, int size, int packetType, int channels, int uniform);
  /// Returns 0 for every format of these devices, whose points go through `put_packet`.
  int WriteInstData(const _kv_data_peak* points, int count);
  /// Appends samples of a single channel, with their times for `PacketFormat::UVChannel`, without
  /// for `PacketFormat::MSAnalog`. Returns 0 for other formats.
  int put_packet(const _kv_data_peak* points, int count);
  /// Appends bytes; when `counted`, the scan gains one packet for each `elementSize` of them.
  int WriteInstDataPackets(const void* data, int size, int elementSize, int counted);
  /// Publishes the open scan. Its number, packet count and data offset are filled in; the rest of
  /// the record is the caller's.
  int WriteInstScanIndex(const _kv_uv_scan_index* record);

  /// Generators of test data: a sample of two channels, and its two halves.
  using CVirtualData::SimulateDataCollection;
  int SimulateDataCollection(std::int32_t n);
  void DumpInstData(std::int32_t n);
  void DumpScanIndex(std::int32_t n);

  /// What the decoder of analog samples asks.
  double StartTimeOf(int scanNumber) const override { return StartTime(scanNumber); }

 private:
  friend class detail::UVChroBuilder;

  bool HasSpectra() const { return GetControllerType() == VirtualDeviceType::PDA; }
  bool HasChannels() const;
  CRawScan* ScanOf(const _kv_uv_scan_index& record, int channel);
  CDataPktBase& Decode(_kv_uv_scan_index& record, int channel, int samples) const;
  std::unique_ptr<CRawScan> LocalGetPDAScan(_kv_uv_scan_index record);
  std::unique_ptr<CRawScan> LocalGetChannelScan(int channel);

  /// What the readings of a segment are divided by. `otherUnits` are those of an unknown instrument
  /// that is no detector.
  double SpectrumScale(double storedScale, enumAbsorbanceUnits otherUnits);
  /// What the readings of a channel are multiplied by.
  double ChannelFactor();
  bool HasOldSoftware(std::initializer_list<CString> revisions) const;

  _kv_uv_scan_index m_currentSpectrum;
  int m_openScanPackets = 0;
};

}  // namespace Vexmoor
