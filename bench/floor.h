// The floor: plain loops over the stored bytes, which call nothing of the library. They know their
// run, so they check nothing, and they are told where every scan lies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/platform/types.h"
#include "vexmoor/scan/raw_chro.h"

namespace Vexmoor::bench::floor {

/// A scan of one segment of FT centroids, each with its label.
struct Scan {
  int number = 0;
  double time = 0;
  std::size_t position = 0;
  std::size_t size = 0;
};

/// An open file. Its mapping goes when it does, so that giving the pages back is not timed.
class Descriptor {
 public:
  Descriptor(const std::filesystem::path& path, int flags);
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int Handle() const { return m_handle; }
  void Write(ByteView bytes) const;
  /// The whole file, mapped at the first call; later calls give the same mapping.
  const std::byte* Map();

 private:
  int m_handle;
  void* m_mapping = nullptr;
  std::size_t m_mappedSize = 0;
};

enum class Access { Pread, Mapping };

/// Widens each scan into new arrays of points and labels, and returns the total of their `SumOf`.
double ReadScans(Descriptor& file, Access access, std::span<const Scan> scans, std::size_t stride);

/// How the centroids of a window are found: by a binary search for each, or by one walk through the
/// scan for all of them.
enum class Lookup { Search, Walk };

/// The readings of a trace for each window.
std::vector<std::vector<_kv_data_peak>> Chromatograms(Descriptor& file, Access access,
                                                      Lookup lookup, std::span<const Scan> scans,
                                                      std::span<const _mass_range> windows);

/// zlib's Adler-32 of a file's first bytes, including its opening and closing.
double Checksum(const std::filesystem::path& path, std::size_t size);

}  // namespace Vexmoor::bench::floor
