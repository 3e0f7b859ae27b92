#include "vexmoor/packets/packet_source.h"

#include <algorithm>
#include <limits>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor {
namespace {

/// Up to this size, a wrong length costs less than asking the system how long the file is.
constexpr std::uint64_t kTrustedReadSize = 1 << 20;

/// 64 MiB of points: several times the longest real grid, and little enough that a damaged count
/// does not exhaust a client that copies the scan a few times.
constexpr std::int64_t kMaxUnbackedPoints = 1 << 21;

std::uint64_t FilePosition(std::int64_t fileBase, std::int64_t offset) {
  const std::int64_t position = detail::AddPositions(fileBase, offset);
  if (position < 0) {
    throw CFileException(CFileException::badSeek, static_cast<DWORD>(-1),
                         u"Illegal seek position.  Cannot be negative.");
  }
  return static_cast<std::uint64_t>(position);
}

/// `size`, less what the file is known to lack at `position`.
std::uint64_t WorthReading(const File& file, std::uint64_t position, std::uint64_t size) {
  if (size <= kTrustedReadSize) return size;
  const std::uint64_t end = file.Size();
  return std::min(size, end - std::min(position, end));
}

}  // namespace

PacketBytes PacketSource::Fetch(std::int64_t offset, std::uint64_t size) const {
  if (file == nullptr) return PacketBytes(Slice(view, static_cast<std::uint64_t>(offset), size));
  const std::uint64_t position = FilePosition(fileBase, offset);
  if (WorthReading(*file, position, size) < size) ThrowCorrupt("a scan runs past the file's end");
  auto bytes = PlainArray<std::byte>::ForOverwrite(size);
  file->ReadExactAt(position, bytes);
  return PacketBytes(std::move(bytes));
}

PacketBytes PacketSource::FetchRecords(std::int64_t offset, std::int64_t count,
                                       std::size_t recordSize) const {
  if (count < 0) ThrowCorrupt("a scan has a negative packet count");
  return Fetch(offset, static_cast<std::uint64_t>(count) * recordSize);
}

PacketBytes PacketSource::FetchAvailable(std::int64_t offset, std::uint64_t size) const {
  if (file == nullptr) return Fetch(offset, view.size() - static_cast<std::uint64_t>(offset));
  const std::uint64_t position = FilePosition(fileBase, offset);
  auto bytes = PlainArray<std::byte>::ForOverwrite(WorthReading(*file, position, size));
  bytes.Truncate(file->ReadAt(position, bytes));
  return PacketBytes(std::move(bytes));
}

std::int64_t detail::AddPositions(std::int64_t base, std::int64_t offset) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(base, offset, &sum)) ThrowCorrupt("a position is out of range");
  return sum;
}

int detail::CheckedPointCount(std::int64_t claimed, std::uint64_t backed) {
  if (claimed < 0 || claimed > std::numeric_limits<int>::max() ||
      std::cmp_greater(claimed - kMaxUnbackedPoints, backed)) {
    ThrowCorrupt("a scan claims an impossible number of points");
  }
  return static_cast<int>(claimed);
}

}  // namespace Vexmoor
