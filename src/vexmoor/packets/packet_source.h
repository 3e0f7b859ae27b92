// Fetching a scan's stored bytes, in place from a view or as a private copy from a file.
#pragma once

#include <cstdint>
#include <utility>

#include "vexmoor/packets/plain_array.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

class File;

/// Stored bytes that are either borrowed from a view or owned. They stay in place when moved.
class PacketBytes {
 public:
  PacketBytes() = default;
  explicit PacketBytes(ByteView borrowed) : m_view(borrowed) {}
  explicit PacketBytes(PlainArray<std::byte> owned) : m_owned(std::move(owned)), m_view(m_owned) {}
  PacketBytes(PacketBytes&&) = default;
  PacketBytes& operator=(PacketBytes&&) = default;
  ~PacketBytes() = default;

  ByteView View() const { return m_view; }
  /// Forgets the bytes from `size` on, which must be there.
  void Truncate(std::size_t size) { m_view = m_view.first(size); }

 private:
  PlainArray<std::byte> m_owned;
  ByteView m_view;
};

/// A controller's packet stream. It owns neither its view nor its file.
struct PacketSource {
  /// The stream from its first byte; not used when there is a file.
  ByteView view = {};
  const File* file = nullptr;
  /// The position of the stream's first byte in `file`.
  std::int64_t fileBase = 0;

  /// The `size` bytes at `offset` of the stream, with at most one read. Throws `CFileException`
  /// (bad seek) for a negative file position, and `CCorruptFileException` when bytes are missing.
  PacketBytes Fetch(std::int64_t offset, std::uint64_t size) const;

  /// As `Fetch`, for `count` records of `recordSize` bytes. A negative count is corruption.
  PacketBytes FetchRecords(std::int64_t offset, std::int64_t count, std::size_t recordSize) const;

  /// What there is of the `size` bytes at `offset` of a file, or all that follows it in a view.
  PacketBytes FetchAvailable(std::int64_t offset, std::uint64_t size) const;
};

namespace detail {

/// `base + offset`; throws `CCorruptFileException` when that is no 64-bit number.
std::int64_t AddPositions(std::int64_t base, std::int64_t offset);

/// Throws `CCorruptFileException` when a scan claims more points than can be believed of one whose
/// stored bytes account for `backed` of them. Returns the count.
int CheckedPointCount(std::int64_t claimed, std::uint64_t backed);

}  // namespace detail
}  // namespace Vexmoor
