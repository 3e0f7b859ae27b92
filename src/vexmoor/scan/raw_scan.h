#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/packets/extra_scan_info.h"
#include "vexmoor/packets/plain_array.h"
#include "vexmoor/packets/scan_index.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/scan/scan_device.h"

namespace Vexmoor {

class CFilter;
class CScanEvent;

/// One spectrum in memory: its index record, its points in segments of ascending mass, and for a
/// high-resolution scan its label peaks and noise packets.
///
/// A scan owns all of that and copies deeply. It only refers to its device, which must outlive the
/// filter tests and the FT arithmetic of the scan and of its copies. Asked about a segment that it
/// does not have, a scan answers as for an empty one; setting one throws `std::invalid_argument`.
class CRawScan {
 public:
  /// No index record and no segments.
  explicit CRawScan(const ScanDevice* device = nullptr) : m_device(device) {}
  /// Empty segments, and an index record that is zero but for its packet type, 1.
  CRawScan(int segments, const ScanDevice* device);
  CRawScan(const CRawScan&) = default;
  CRawScan(CRawScan&&) = default;
  CRawScan& operator=(const CRawScan&) = default;
  CRawScan& operator=(CRawScan&&) = default;
  virtual ~CRawScan() = default;

  // Segments and points.

  int GetNumSegments() const { return static_cast<int>(m_segments.size()); }
  /// Adds empty segments, or drops the last ones.
  void SetNumberOfSegments(int count);

  /// Null for a segment without points. Valid until the scan changes.
  const _kv_data_peak* GetReadings(int segment) const { return Readings(segment).data(); }
  int GetNumReadings(int segment) const { return static_cast<int>(Readings(segment).size()); }
  std::span<const _kv_data_peak> Readings(int segment) const {
    if (!Has(segment)) return {};
    return m_segments.begin()[segment].points;
  }
  std::span<_kv_data_peak> Readings(int segment) {
    if (!Has(segment)) return {};
    return m_segments.begin()[segment].points;
  }
  /// Takes over `points`, a `new[]` array or null, even when it throws.
  void SetReadings(_kv_data_peak* points, int count, int segment);
  void SetReadings(PlainArray<_kv_data_peak> points, int segment);

  void GetSegmentMassRange(double* low, double* high, int segment) const;
  void SetSegmentMassRange(double low, double high, int segment);

  /// The first point at or above `mass`, or null.
  const _kv_data_peak* FindPeakPosition(double mass, int segment) const;

  // The index record and the filter.

  /// Null when the scan has none.
  const _kv_scan_index* GetScanIndex() const { return m_index.get(); }
  _kv_scan_index* GetScanIndex() { return m_index.get(); }
  /// Takes over `index`, made with `new`, or null.
  void SetScanIndex(_kv_scan_index* index);
  void SetScanIndex(const _kv_scan_index& index);

  /// 1 when the scan's event passes `filter`, and also when there is no filter, index record or
  /// device to test with; 0 when the device finds the event damaged, which sets its error 1501. A
  /// null argument stands for the scan's own. A given `event` is tested in place of reading the
  /// scan's, except an empty event, such as the device hands out, for a scan whose event it has
  /// found damaged: that passes only a filter that passes every scan, as in the device's own tests.
  int TestScan(const CFilter* filter, const _kv_scan_index* index = nullptr,
               const ScanDevice* device = nullptr, const CScanEvent* event = nullptr) const;
  /// The filter that describes the scan. A null argument stands for the scan's own. Never throws
  /// for a damaged event: that sets the device's error 1501 and gives the filter of an empty event,
  /// which tells it apart: its text is empty, `IsComplete()` is 0 and `AllScansPass()` is 1.
  CFilter GetFilter(const _kv_scan_index* index = nullptr,
                    const ScanDevice* device = nullptr) const;

  // The device, and the settings of the arithmetic.

  const ScanDevice* Device() const { return m_device; }
  const CVirtualMS* VirtualMS() const { return m_device ? m_device->AsVirtualMS() : nullptr; }
  /// Also derives the tolerance anew, as `SetMassResolution` does.
  void VirtualMS(const ScanDevice* device);

  /// The tolerance within which points count as one, in the tolerance unit; 0.5 amu at first.
  double GetMassResolution() const { return m_tolerance.value; }
  void SetMassResolution(double value) { m_tolerance.value = value; }
  /// Takes value and unit from the user's settings when those ask for it, else from `device`, else
  /// from the scan's device.
  void SetMassResolution(const ScanDevice* device);
  ToleranceUnit GetToleranceUnit() const { return m_tolerance.unit; }
  void SetToleranceUnit(ToleranceUnit unit) { m_tolerance.unit = unit; }
  const MassTolerance& Tolerance() const { return m_tolerance; }

  /// When set, addition merges profile points as they are, without centroiding them first.
  int GetUseUserTolerance() const { return m_useUserTolerance; }
  void SetUseUserTolerance(int use) { m_useUserTolerance = use; }
  /// When set, subtraction keeps the centroids that fell to zero or below.
  int GetNegativeAllowed() const { return m_negativeAllowed; }
  void SetNegativeAllowed(int allowed) { m_negativeAllowed = allowed; }

  // Label peaks and noise packets.

  const CExtraScanInfo* GetExtraScanInfo() const { return &m_extra; }
  void SetExtraScanInfo(CExtraScanInfo info) { m_extra = std::move(info); }
  /// With their noise and baseline up to date.
  const LabelPeak* GetLabelPeaks() const { return m_extra.GetLabelPeaks(true); }
  int GetNrOfLabelPeaks() const { return m_extra.GetNrOfLabels(); }
  const NoiseInfoPacket* GetNoiseInfoPackets() const { return m_extra.GetNoiseInfoPackets(); }
  int GetNrOfNoiseInfoPackets() const { return m_extra.GetNrOfNoiseInfoPackets(); }
  /// These copy the records.
  bool SetLabelPeaks(const LabelPeak* labels, int count) {
    return m_extra.SetLabelPeaks(labels, count);
  }
  bool SetNoiseInfoPackets(const NoiseInfoPacket* packets, int count) {
    return m_extra.SetNoiseInfoPackets(packets, count);
  }

  // Values that the scan only carries for its client. It neither reads nor frees the arrays.

  void* GetRawDataArray() const { return m_rawData; }
  void SetRawDataArray(void* array) { m_rawData = array; }
  void* GetRawIndexArray() const { return m_rawIndex; }
  void SetRawIndexArray(void* array) { m_rawIndex = array; }
  std::int32_t GetNumberOfRawDataPoints() const { return m_rawDataPoints; }
  void SetNumberOfRawDataPoints(std::int32_t count) { m_rawDataPoints = count; }
  std::int32_t GetNumberOfRawIndexArrayStructures() const { return m_rawIndexStructures; }
  void SetNumberOfRawIndexArrayStructures(std::int32_t count) { m_rawIndexStructures = count; }

  // Centroiding.

  /// Turns a profile scan into one segment of centroids and marks its packet type accordingly. Any
  /// other scan is left alone.
  void ToCentroid();
  /// Sorts the segments by the low ends of their ranges.
  void Ordered();

  // Sums and differences. Profiles on the same or a similar grid combine on this scan's grid; FT
  // scans combine by their resolution; all else is centroided and merged within the tolerance.
  // Scans that cannot be combined leave the left operand as it is. A scan may be its own operand.

  /// Whether the scans can be combined. Each result may be null. With `compatibleGrid`,
  /// `segmentFlags` receives an array, to free with `delete[]`, that tells for each segment whether
  /// the two grids are close enough; otherwise null.
  bool CanMergeScan(const CRawScan& other, bool* sameGrid = nullptr, bool* compatibleGrid = nullptr,
                    bool** segmentFlags = nullptr) const;
  CRawScan& operator+=(const CRawScan& other);
  CRawScan operator+(const CRawScan& other) const;
  /// The difference of two FT profiles is a new scan made by `FTSpectrumAverager`, which throws
  /// `CMemoryException` where its grid would hold too many points and `std::bad_alloc` if an
  /// allocation fails: it keeps this scan's device, but has the default tolerance and flags.
  CRawScan& operator-=(const CRawScan& other);
  CRawScan operator-(const CRawScan& other) const;

  // Scaled copies: points, labels, noise, TIC and base peak.

  CRawScan operator*(double factor) const;
  CRawScan operator/(double divisor) const;
  /// Scaled so that the base peak has `intensity`.
  CRawScan operator%(double intensity) const;

  // For spectra and channel scans of one segment. None of these updates the index record.

  /// Subtracts each point of `background`, shifted and scaled, from the two points around it.
  void SubtractWholeFile(const CRawScan& background, double massShift, double intensityScale);
  /// Subtracts `background` from `point` when their masses are equal, and otherwise shares it
  /// between `point` and the next one of the same array, which must exist.
  void SubtractPeaks(_kv_data_peak* point, const _kv_data_peak* background) const;
  /// Subtracts the value of a channel of `other`, counted from 1, from every point. A positive
  /// `factor` first scales that value, in `other` itself.
  void SubtractSingleChannel(CRawScan& other, int channel, double factor);
  /// Takes the intensities of `source`, which has at least as many points.
  void CopyChannelData(const _kv_data_peak* source);

 private:
  struct Segment {
    PlainArray<_kv_data_peak> points;
    double low = 0;
    double high = 0;
  };

  /// Copies the record with the scan.
  struct OwnedIndex : detail::Owner<_kv_scan_index> {
    OwnedIndex() = default;
    OwnedIndex(const OwnedIndex& other) : Owner(other ? new _kv_scan_index(*other) : nullptr) {}
    OwnedIndex(OwnedIndex&&) = default;
    OwnedIndex& operator=(OwnedIndex other) noexcept {
      reset(other.release());
      return *this;
    }
  };

  bool Has(int segment) const { return segment >= 0 && segment < GetNumSegments(); }
  Segment& SegmentAt(int segment);
  void MergeSegments();
  template <class Scale>
  CRawScan Scaled(Scale scale) const;

  OwnedIndex m_index;
  std::vector<Segment> m_segments;
  CExtraScanInfo m_extra;
  const ScanDevice* m_device;

  MassTolerance m_tolerance;
  int m_useUserTolerance = 0;
  int m_negativeAllowed = 0;

  void* m_rawData = nullptr;
  void* m_rawIndex = nullptr;
  std::int32_t m_rawDataPoints = 0;
  std::int32_t m_rawIndexStructures = 0;
};

}  // namespace Vexmoor
