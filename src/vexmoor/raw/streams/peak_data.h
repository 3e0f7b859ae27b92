#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vexmoor/core/read_write.h"
#include "vexmoor/packets/packet_factory.h"
#include "vexmoor/platform/maybe.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/raw/streams/moving_peaks_window.h"

namespace Vexmoor {

class CAQRProfIndex;
class CASRProfIndex;
class CRawScan;

/// The packets of a device's scans. An MS device's lie in the raw file itself, from `MSDataOffset`
/// on; the others have a temporary file until the final save.
///
/// A scan is written between `BeginScan` and `EndScan`, and read by `FillBuffer` or `GetPacketPtr`.
/// Both go by `PacketType`. Writers return 0 on failure, and set the error code unless it was only
/// their arguments that they refused.
class CPeakData : public CReadWrite {
 public:
  /// `dataPath` names the raw file. It is opened only where `UseFile` has not given it.
  CPeakData(const CString& dataPath, const CString& mapPrefix, int readOnly);
  ~CPeakData() override;

  /// Becomes the writer of packets in the raw file: at `MSDataOffset`, if that is set before the
  /// first of them, and otherwise at the file's end. Positions count from `start`. Returns 1.
  int OnCreate(DWORD start);
  /// As in `CReadWrite`, but returns 1 on success.
  int OnCreate(const CString& path, int createTemporary);

  /// Reads the packets in place at `offset` of `view`, and returns the offset. With `live`, `view`
  /// is the raw file, and a refresh maps that anew.
  std::int64_t OnConvert(ByteView view, std::int64_t offset, int live, WORD revision);
  /// The same for the PDA scans of `index` at `position` of a whole file, with the moving window.
  std::int64_t OnConvert(std::int64_t position, WORD revision, const CUVScanHeader* index,
                         ByteView file, int firstScan);
  /// These follow a temporary file, the second with the moving window. They return 0 on failure.
  int OnConvert(const CString& path);
  int OnConvert(const CString& path, const CUVScanHeader* index, int firstScan);

  /// Takes in the packets written since the last refresh; readers made before it must not be used
  /// afterwards. Refresh the scans' index first. Returns 0 on failure.
  int ReMapViewOfFile();
  /// The same, but the stream then begins `offset` bytes further on.
  int ReMapViewOfFilePartial(std::int64_t offset);

  /// Follows the MS packets of a live run in `file` from `msDataOffset` on, through a mapping
  /// that grows with the file: scans are then read in place, up to where the file ended at this
  /// call. Call it at each refresh, after the scans' index. Where the mapping cannot be made, the
  /// packets are read from `file` as with `FileTooLargeToMap`, and the fault is recorded. Returns 0
  /// only when there is no file.
  int FollowRun(const std::shared_ptr<File>& file, std::int64_t msDataOffset);

  /// With `flag`, MS scans are read from the raw file and not from a view, and need no refresh.
  void FileTooLargeToMap(int flag, std::int64_t msDataOffset);
  /// The file that they are then read from, else null.
  const File* FileTooLargeToMapHandle() { return m_readsFile ? &DataFile() : nullptr; }

  /// Counts the views that the packets have been read through. A new one has all its pages
  /// untouched; one that only grew keeps those that were touched.
  std::uint64_t ViewsTaken() const { return m_viewsTaken; }

  std::int64_t MSDataOffset() const { return m_msDataOffset; }
  void MSDataOffset(std::int64_t offset);
  int PacketType() const { return m_packetType; }
  void PacketType(int type) { m_packetType = type; }
  int Revision() const { return m_revision; }
  void Revision(int revision) { m_revision = revision; }

  /// Sets the packet type for a read. A writer, which may be in the middle of a scan of another
  /// type, has its own put back afterwards.
  class ReadingAs {
   public:
    ReadingAs(CPeakData& packets, int packetType, bool putBack)
        : m_packets(packets), m_typeAfter(putBack ? packets.PacketType() : packetType) {
      packets.PacketType(packetType);
    }
    ReadingAs(const ReadingAs&) = delete;
    ReadingAs& operator=(const ReadingAs&) = delete;
    ~ReadingAs() { m_packets.PacketType(m_typeAfter); }

   private:
    CPeakData& m_packets;
    int m_typeAfter;
  };

  /// Decodes a scan, keeps the decoder and returns its first point. Where `NumberOfPackets` counts
  /// index entries or bytes, it becomes the points of `segment`. Throws as the decoders do.
  const _kv_data_peak& FillBuffer(_kv_scan_index& index, int segment, const MSPacketDevice* device,
                                  int keepReferencePeaks);
  /// The same for a PDA scan, or for `samples` samples of one channel of the whole run.
  const _kv_data_peak& FillBuffer(_kv_uv_scan_index& index, int channel, int samples,
                                  const UVPacketDevice* device);
  /// A reader of single points of a scan, which the caller deletes. `index` changes as above.
  CPeakPackets* GetPacketPtr(_kv_scan_index& index, int segment, const MSPacketDevice* device,
                             int keepReferencePeaks);

  /// The decoder of the last `FillBuffer`, or null. The members after it ask that decoder, and
  /// answer without one as for an empty scan.
  CDataPktBase* Decoder() const { return m_decoder.get(); }
  const _kv_data_peak& operator[](int index) const { return get_packet(index, 0); }
  const _kv_data_peak& get_packet(int index, int segment) const;
  const _kv_data_peak* pPackets(int segment) const;
  int NumPackets(int segment) const { return m_decoder ? m_decoder->NumPackets(segment) : 0; }
  int NumSegments() const { return m_decoder ? m_decoder->NumberOfIndices() : 1; }
  const CExtraScanInfo* GetExtraScanInfo() const;
  /// These give a segment's index entry; they return 0 when the scan has none of that kind.
  int ProfIndex(int segment, CProfIndex& entry) const;
  int ProfIndex(int segment, CASRProfIndex& entry) const;
  int ProfIndex(int segment, CAQRProfIndex& entry) const;

  /// The stream's bytes where they are in view, else none: all of them; or those from `offset` on,
  /// but with the moving window those of the scan. A followed run gives only the first, since its
  /// mapping may move at a refresh.
  ByteView GetRawIndexPointer() const { return m_run ? m_run->packets : Data(); }
  ByteView GetRawIndexPointer(int scanNumber, std::int64_t offset) const;
  int UsingMovingPeaksWindow() const { return m_window.has_value(); }
  int MovingPeaksScanSize(int scanNumber) const {
    return m_window ? m_window->ScanSize(scanNumber) : 0;
  }

  /// What a scan's index record needs to find it.
  struct WrittenScan {
    std::int64_t dataOffset = 0;
    int indexEntries = 0;  ///< To be added to the packets that the caller has counted.
  };

  /// Sets the packet type. Whatever was written since the last `EndScan` is given up, and the new
  /// scan takes its place.
  void BeginScan(int packetType);
  /// Writes what is still held back; the next scan then begins. Nothing on failure.
  std::optional<WrittenScan> EndScan();

  /// Packs and appends points. Paired centroids come in twos, so an odd last one waits for the next
  /// call or for `EndScan`.
  int put_packet(const _kv_data_peak* peaks, int count);
  /// Appends packets as they are to be stored, and adds `count` to `NumElements`.
  int WriteInstData(const void* data, int bytes, int count);
  int WriteInstTrailer(const void* data, int bytes) { return WriteInstData(data, bytes, 0); }
  /// Queues the index entry of the segment that was written last, with its position filled in: that
  /// in the stream for a scan's first entry, and the distance from there for the others. Only whole
  /// entries are taken; for a type that has none, any bytes are, as they stand.
  int WriteInstIndex(const void* entry, int bytes);
  /// Appends the queued entries, at what is then `CurrentStartOfData`. Returns their number, or 0.
  int WriteIndices();
  int WriteData(File* file) override;

  /// Stream positions: of the scan or segment being written, and after all that is written.
  std::int64_t CurrentStartOfData() const { return m_currentStart; }
  /// Lets the next scan begin there.
  void CurrentStartOfData(std::int64_t position) { m_scanStart = m_currentStart = position; }
  std::int64_t NextStartOfData() const { return EndPosition(); }
  void NextStartOfData(std::int64_t position) { EndPosition(position); }

  /// A writer holding the packed points, which the caller deletes; `count` or `*bytes` becomes the
  /// size of its `Stored()`. Null for a packet type that is not made this way. Throws
  /// `std::invalid_argument` for a scan that the type cannot hold.
  CDataPktBase* ConvertDataPeaks(const _kv_data_peak* peaks, int& count) const;
  CDataPktBase* ConvertDataPeaksIntoPackets(const _kv_data_peak* peaks, int& count) const {
    return ConvertDataPeaks(peaks, count);
  }
  CDataPktBase* ConvertRawScanIntoPackets(const CRawScan* scan, const CScanEvent* event,
                                          int* bytes) const;
  CDataPktBase* ConvertRawScanIntoPackets(const CRawScan* scan, int* bytes) const {
    return ConvertRawScanIntoPackets(scan, nullptr, bytes);
  }

  /// Copies the packets of a temporary file to the file's position.
  int OnSave(File* file) { return OnTransfer(file); }

 private:
  /// A live run's packets, and the mapping that holds them.
  struct FollowedRun {
    std::shared_ptr<File> file;
    std::shared_ptr<FileMapping> mapping;
    ByteView packets;
  };

  PacketContext ContextFor(const MSPacketDevice* device, int keepReferencePeaks);
  int PutPoints(std::span<const _kv_data_peak> points);
  int PutOddPoint();

  int m_packetType = 0;
  int m_revision = kCurrentRevision;
  std::int64_t m_msDataOffset = 0;
  bool m_readsFile = false;
  bool m_isLiveView = false;
  detail::Owner<CDataPktBase> m_decoder;
  /// What the decoder may have borrowed its bytes from.
  std::shared_ptr<const FileMapping> m_decodedFrom;
  detail::Maybe<CMovingPeaksWindow> m_window;
  detail::Maybe<FollowedRun> m_run;
  std::uint64_t m_viewsTaken = 0;

  std::int64_t m_scanStart = 0;
  std::int64_t m_currentStart = 0;
  detail::Maybe<_kv_data_peak> m_oddPoint;
  std::vector<std::byte> m_entries;
  int m_entryCount = 0;
  std::int64_t m_firstEntryPosition = 0;
};

}  // namespace Vexmoor
