#pragma once

#include <span>
#include <vector>

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/packets/plain_array.h"
#include "vexmoor/platform/string_array.h"
#include "vexmoor/scan/trace_types.h"

namespace Vexmoor {

class CFilter;

struct _mass_range {
  double low = 0;
  double high = 0;

  bool operator==(const _mass_range&) const = default;
};

/// A chromatogram. The client says what is to be traced, and a device fills in the readings.
///
/// A reading is a `_kv_data_peak` whose `mass` is the retention time in minutes and whose `extra`
/// holds the mass that gave the value and the scan number. Readings ascend in scan number and time.
class CRawChro {
 public:
  /// `filter` may be null; it is not copied, and must live while a device uses the object.
  CRawChro(ChroTraceTypes type, const CFilter* filter, double delay, int enabled,
           const CStringArray* compoundNames = nullptr);

  // The request.

  ChroTraceTypes GetRawChroType() const { return m_type; }
  void SetRawChroType(ChroTraceTypes type) { m_type = type; }
  const CFilter* GetFilter() const { return m_filter; }
  void SetFilter(const CFilter* filter) { m_filter = filter; }
  /// Minutes added to the time of every reading.
  double GetTraceDelay() const { return m_delay; }
  void SetTraceDelay(double delay) { m_delay = delay; }
  double GetFragmentMass() const { return m_fragmentMass; }
  void SetFragmentMass(double mass) { m_fragmentMass = mass; }
  int IsEnabled() const { return m_enabled; }
  void Enable() { m_enabled = 1; }
  void Disable() { m_enabled = 0; }
  /// Whether reference and exception peaks count.
  int IncludeReference() const { return m_includeReference; }
  void IncludeReference(bool include) { m_includeReference = include; }
  const CStringArray& GetCompoundNames() const { return m_compoundNames; }
  void SetCompoundNames(const CStringArray& names);

  const std::vector<_mass_range>& GetMassRangeArray() const { return m_ranges; }
  void AddMassRange(_mass_range range);
  void AddMassRanges(const _mass_range* ranges, int count);
  void ClearMassRanges() { m_ranges.clear(); }

  // The second trace, which `CalcChro` records when it combines two.

  ChroTraceTypes GetRawChroType2() const { return m_type2; }
  void SetRawChroType2(ChroTraceTypes type) { m_type2 = type; }
  ChroTraceOperator GetOperator() const { return m_operator; }
  void SetOperator(ChroTraceOperator op) { m_operator = op; }
  const std::vector<_mass_range>& GetMassRangeArray2() const { return m_ranges2; }
  void AddMassRange2(_mass_range range);
  void ClearMassRanges2() { m_ranges2.clear(); }
  /// Decimal places of the source file's filter masses; 2 until it is set.
  int FilterMassPrecision() const { return m_filterMassPrecision; }
  void FilterMassPrecision(int precision) { m_filterMassPrecision = precision; }

  // The result. Pointers and references to readings hold until a device fills the object again.

  /// Null when the object holds no array.
  const _kv_data_peak* GetReadings() const { return m_readings.array.data(); }
  _kv_data_peak* GetReadings() { return m_readings.array.data(); }
  std::span<const _kv_data_peak> Readings() const { return {GetReadings(), m_readings.count}; }
  std::span<_kv_data_peak> Readings() { return {GetReadings(), m_readings.count}; }
  int GetNumReadings() const { return static_cast<int>(m_readings.count); }
  int GetAllocatedSize() const { return static_cast<int>(m_readings.array.size()); }
  /// The scan number at which the trace starts.
  int GetFirstScanIndex() const { return m_firstScan; }
  /// The scans examined so far, whether or not they gave a reading.
  int GetNumScansProcessed() const { return m_scansProcessed; }

  /// The reading at `index`, or at the nearer end; an all-zero reading when there are none.
  const _kv_data_peak& operator[](int index) const;
  /// The reading nearest to a scan number or to a time in minutes, the later one on a tie. Beyond
  /// the last reading there is none: null, or -1.
  const _kv_data_peak* GetReadings(int scan) const { return At(GetReadingsArrIndex(scan)); }
  const _kv_data_peak* GetReadings(double time) const { return At(GetReadingsArrIndex(time)); }
  int GetReadingsArrIndex(int scan) const;
  int GetReadingsArrIndex(double time) const;
  /// The scan number of a reading: the first scan index below the readings, -1 beyond them.
  int ConvertArrToScanIndex(int index) const;

  /// Takes over `readings`, a `new[]` array of `allocatedSize` with the first `count` filled.
  void SetDataPeakPtr(_kv_data_peak* readings, int allocatedSize, int count, int firstScanIndex);
  void DeleteDataPeakPtr() { SetDataPeakPtr(nullptr, 0, 0, 0); }

  // For the devices, which add to a trace after each refresh.

  bool IsStarted() const { return m_started; }
  /// Begins the trace afresh at `firstScan`: no readings and no scans processed.
  void Start(int firstScan);
  void AddScansProcessed(int count) { m_scansProcessed += count; }
  /// Makes room for `count` more readings. The array grows geometrically.
  void ReserveReadings(int count);
  /// Appends an all-zero reading and returns it.
  _kv_data_peak& AppendReading() {
    if (m_readings.count == m_readings.array.size()) ReserveReadings(1);
    return m_readings.array[m_readings.count++] = {};
  }

 private:
  /// The first `count` records are readings. A copy has as much room, and zeros in what is spare.
  struct Buffer {
    Buffer() = default;
    Buffer(const Buffer& other) { *this = other; }
    Buffer& operator=(const Buffer& other) {
      Assign(other, other.array.size());
      return *this;
    }
    void Assign(const Buffer& other, std::size_t room);

    PlainArray<_kv_data_peak> array;
    std::size_t count = 0;
  };

  const _kv_data_peak* At(int index) const { return index < 0 ? nullptr : GetReadings() + index; }

  ChroTraceTypes m_type;
  ChroTraceTypes m_type2;
  ChroTraceOperator m_operator = ChroTraceOperator::None;
  const CFilter* m_filter;
  std::vector<_mass_range> m_ranges;
  std::vector<_mass_range> m_ranges2;
  CStringArray m_compoundNames;
  double m_delay;
  double m_fragmentMass = 0;
  int m_enabled;
  int m_includeReference = 0;
  int m_filterMassPrecision = 2;

  Buffer m_readings;
  int m_firstScan = 0;
  int m_scansProcessed = 0;
  bool m_started = false;
};

}  // namespace Vexmoor
