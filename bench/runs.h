// The runs that the cases write and read: FT centroids, a survey scan and then four of fragments.
#pragma once

#include <vexmoor/vexmoor.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Vexmoor::bench {

inline constexpr int kFTCentroid = MakePacketType(PacketFormat::FTCentroid);
inline constexpr int kScansInCycle = 5;

struct RunShape {
  int scans = 0;
  int centroids = 0;
  /// The fragment scans go through so many precursors, and then begin again.
  int precursors = 0;
};

/// No two of its fragment scans have the same event.
inline constexpr RunShape kLongRun = {.scans = 20'000, .centroids = 2'000, .precursors = 16'000};

constexpr bool IsSurvey(int scan) { return scan % kScansInCycle == 1; }

/// The masses that every spectrum of at least so many centroids has a peak near, in no order.
const std::vector<double>& CompoundMasses();

/// Centroids and their labels, which differ with the `seed`.
CRawScan Spectrum(int seed, int centroids);
/// The same as it is stored.
std::vector<std::byte> Packed(const CRawScan& spectrum);

struct Trailer {
  /// A compressed profile is expanded to so many points.
  std::int32_t points = 0;
  std::array<float, 49> readbacks = {};
};

/// What a scan has beside its packets.
struct ScanRecords {
  ScanRecords(int scan, int precursors);

  _kv_scan_index index;
  CScanEvent event;
  Trailer trailer;
};

CFilter FilterFrom(const CString& text);

/// A run that is being acquired. Unless it is sealed, it is given up in the end.
class Acquisition {
 public:
  explicit Acquisition(const std::string& name);
  ~Acquisition();

  const CString& FileName() const { return m_raw.FileName(); }
  CVirtualMS& Device() { return m_ms; }

  void Append(const ScanRecords& records, ByteView packets);
  void Append(const ScanRecords& records, const CRawScan& spectrum);
  /// Appends scans until there are `shape.scans`.
  void Fill(RunShape shape);
  /// Publishes the scan whose packets have been written.
  void Publish(const ScanRecords& records);
  void Seal();

 private:
  CRawfile m_raw;
  CVirtualMS m_ms;
  int m_scans = 0;
  bool m_isSealed = false;
};

/// The name of a sealed run, which is written when it is first asked for.
const CString& SealedRun(RunShape shape);

/// A reader that has opened without an error.
std::unique_ptr<CRawfile> Open(const CString& name);

/// A sum over every field of every `stride`-th point and label.
double SumOf(std::span<const _kv_data_peak> points, std::span<const LabelPeak> labels,
             std::size_t stride);
/// The same for a scan of the run.
double SumOfScan(CRawfile& raw, int scan, std::size_t stride);
/// A sum over the time, intensity and scan number of every reading.
double SumOf(std::span<const _kv_data_peak> readings);

}  // namespace Vexmoor::bench
