/*
 * Reads, writes and checksums files with system calls and plain loops, as the yardstick for the
 * library's times. A `Descriptor` owns the open file and its mapping, and a `Source` borrows it
 * for one pass and hands out pointers to stored bytes, so the descriptor has to outlive it.
 * `ReadScans` unpacks whole scans into arrays, while `Chromatograms` sums intensities straight
 * from the stored centroids. Both rely on the layout constants below, which fit scans of one shape
 * only.
 */
#include "floor.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "harness.h"
#include "runs.h"

namespace Vexmoor::bench::floor {
namespace {

// header, mass range, count | centroids | flag words | marker, resolutions
constexpr std::size_t kCountAt = 40;
constexpr std::size_t kCentroidsAt = 44;
// A mass as an 8-byte double, then an intensity as a 4-byte float.
constexpr std::size_t kCentroidSize = 12;
constexpr std::size_t kWord = 4;

// Copies instead of casting the pointer, because a double at a multiple of 12 bytes is often not
// aligned.
template <class T>
T Load(const std::byte* stored) {
  T value;
  std::memcpy(&value, stored, sizeof value);
  return value;
}

// A scan of n centroids takes 44 + 12n + 4n + 4 + 4n bytes, so 2,048 bytes hold (2,048 - 48) / 20
// = 100. A size below 48 would wrap around.
std::size_t CentroidsIn(const Scan& scan) {
  return (scan.size - kCentroidsAt - kWord) / (kCentroidSize + 2 * kWord);
}

/// The bytes of a file, read into one buffer again and again, or in a fresh mapping.
class Source {
 public:
  Source(Descriptor& file, Access access)
      : m_handle(file.Handle()), m_mapping(access == Access::Mapping ? file.Map() : nullptr) {}

  // A pointer into the buffer holds until the next call, which may overwrite or move it. The
  // mapped branch does no check of the range.
  const std::byte* Fetch(std::size_t position, std::size_t size) {
    if (m_mapping) return m_mapping + position;
    if (m_buffer.size() < size) m_buffer.resize(size);
    const auto read = pread(m_handle, m_buffer.data(), size, static_cast<off_t>(position));
    // A failed `pread` gives -1, which becomes a huge size here, so failures and short reads are
    // both caught.
    Require(static_cast<std::size_t>(read) == size, "The floor could not read a file.");
    return m_buffer.data();
  }

 private:
  int m_handle;
  const std::byte* m_mapping;
  std::vector<std::byte> m_buffer;
};

/// Unlike `new T[count]`, it leaves the elements without values.
template <class T>
auto NewArray(std::size_t count) {
  return std::unique_ptr<T[], decltype(&std::free)>(static_cast<T*>(std::malloc(count * sizeof(T))),
                                                    &std::free);
}

double Widen(const std::byte* blob, std::size_t stride) {
  const std::size_t count = Load<std::uint32_t>(blob + kCountAt);
  const std::byte* centroids = blob + kCentroidsAt;
  const std::byte* words = centroids + count * kCentroidSize;
  // The extra word skips the marker. With 100 centroids the flag words start at 1,244, the marker
  // is at 1,644 and the resolutions run from 1,648 to 2,048.
  const std::byte* resolutions = words + count * kWord + kWord;
  const auto points = NewArray<_kv_data_peak>(count);
  const auto labels = NewArray<LabelPeak>(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto mass = Load<double>(centroids + i * kCentroidSize);
    const auto intensity = Load<float>(centroids + i * kCentroidSize + sizeof mass);
    // The values are copied by position, so their order has to match the members of
    // `_kv_data_peak`.
    const std::array<double, 4> point = {intensity, mass, 0, 0};  // two stores, not eight
    std::memcpy(static_cast<void*>(&points[i]), &point, sizeof point);
    labels[i] = {.mass = mass,
                 .intensity = intensity,
                 .resolution = Load<float>(resolutions + i * kWord),
                 .charge = Load<std::uint8_t>(words + i * kWord + 3)};
  }
  return SumOf({points.get(), count}, {labels.get(), count}, stride);
}

// A view that owns nothing, and holds only as long as the fetched bytes do. Both lookups need
// masses in ascending order.
struct Centroids {
  const std::byte* stored;
  std::size_t count;

  double Mass(std::size_t i) const { return Load<double>(stored + i * kCentroidSize); }
  double Intensity(std::size_t i) const {
    return Load<float>(stored + i * kCentroidSize + sizeof(double));
  }

  // Finds the first centroid not below `mass`, or `count` if there is none. Among 100, 200 and
  // 300, a search for 250 tries index 1, then 2, and returns 2.
  std::size_t Search(double mass) const {
    std::size_t low = 0;
    for (std::size_t high = count; low < high;) {
      const std::size_t middle = (low + high) / 2;
      if (Mass(middle) < mass) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  }

  std::size_t Walk(std::size_t from, double mass) const {
    while (from < count && Mass(from) < mass) ++from;
    return from;
  }
};

}  // namespace

// The mode counts only when `flags` has the file created.
Descriptor::Descriptor(const std::filesystem::path& path, int flags)
    : m_handle(open(path.c_str(), flags, S_IRUSR | S_IWUSR)) {
  Require(m_handle >= 0, "The floor could not open a file.");
}

Descriptor::~Descriptor() {
  if (m_mapping) munmap(m_mapping, m_mappedSize);
  close(m_handle);
}

const std::byte* Descriptor::Map() {
  if (m_mapping) return static_cast<const std::byte*>(m_mapping);
  // This leaves the file offset at the end, which does not disturb `pread`. The size is fixed
  // here, so bytes appended later are outside the mapping.
  m_mappedSize = static_cast<std::size_t>(lseek(m_handle, 0, SEEK_END));
  m_mapping = mmap(nullptr, m_mappedSize, PROT_READ, MAP_SHARED, m_handle, 0);
  Require(m_mapping != MAP_FAILED, "The floor could not map a file.");
  return static_cast<const std::byte*>(m_mapping);
}

void Descriptor::Write(ByteView bytes) const {
  // One call has to take all the bytes: a short write counts as a failure, as does -1.
  Require(write(m_handle, bytes.data(), bytes.size()) == std::ssize(bytes),
          "The floor could not write.");
}

double ReadScans(Descriptor& file, Access access, std::span<const Scan> scans, std::size_t stride) {
  Source source(file, access);
  double sum = 0;
  for (const Scan& scan : scans) sum += Widen(source.Fetch(scan.position, scan.size), stride);
  return sum;
}

std::vector<std::vector<_kv_data_peak>> Chromatograms(Descriptor& file, Access access,
                                                      Lookup lookup, std::span<const Scan> scans,
                                                      std::span<const _mass_range> windows) {
  // The windows are visited by rising lower bound, so that a walk need not turn back. Sorting
  // indices leaves the results in the caller's order.
  std::vector<std::size_t> ascending(windows.size());
  std::iota(ascending.begin(), ascending.end(), 0);
  std::ranges::sort(ascending, {}, [&](std::size_t trace) { return windows[trace].low; });
  std::vector<std::vector<_kv_data_peak>> traces(windows.size());
  for (auto& trace : traces) trace.reserve(scans.size());

  Source source(file, access);
  for (const Scan& scan : scans) {
    const std::size_t count = CentroidsIn(scan);
    const Centroids centroids = {source.Fetch(scan.position + kCentroidsAt, count * kCentroidSize),
                                 count};
    // Starts over for each scan. A walk resumes at the first centroid of the window before, not
    // behind its last, so overlapping windows can share centroids.
    std::size_t first = 0;
    for (const std::size_t trace : ascending) {
      const auto [low, high] = windows[trace];
      first = lookup == Lookup::Walk ? centroids.Walk(first, low) : centroids.Search(low);
      double sum = 0;
      // `low` is inside the window and `high` is not. An empty window still adds a reading of 0,
      // so each trace has one for each scan.
      for (std::size_t i = first; i < count && centroids.Mass(i) < high; ++i) {
        sum += centroids.Intensity(i);
      }
      traces[trace].push_back({.intensity = sum,
                               .mass = scan.time,
                               .extra = {.word = static_cast<std::uint32_t>(scan.number)}});
    }
  }
  return traces;
}

double Checksum(const std::filesystem::path& path, std::size_t size) {
  constexpr std::size_t kPiece = 128 << 10;  // stays in the processor's cache
  Descriptor file(path, O_RDONLY);
  Source source(file, Access::Pread);
  uLong sum = adler32(0, nullptr, 0);
  // Whole pieces are read, so `size` is in effect rounded up to a multiple of 128 KiB, and the
  // file must be that long. 10 MiB takes 80 pieces.
  for (std::size_t at = 0; at < size; at += kPiece) {
    sum = adler32(sum, reinterpret_cast<const Bytef*>(source.Fetch(at, kPiece)), kPiece);
  }
  return static_cast<double>(sum);
}

}  // namespace Vexmoor::bench::floor
