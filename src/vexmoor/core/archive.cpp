/*
 * Carries records as bytes in either direction, with m_reading choosing the direction and
 * m_position tracking the place. A reader works on a view, a file or a stream whose size is taken
 * at the start, so that lengths and counts can be checked against what remains. Fetch refills
 * m_ahead from a file in growing blocks, while Put appends to whichever end was given. Record
 * hands the archive to the record's Transfer, which serves both reading and writing.
 */
#include "vexmoor/core/archive.h"

#include <algorithm>
#include <array>

#include "vexmoor/core/record.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/platform/storage.h"

namespace Vexmoor {
namespace {

// Reading ahead starts small, for a lone record, and doubles while the reader keeps going.
constexpr std::size_t kFirstReadAhead = 1024;
constexpr std::size_t kLargestReadAhead = 65'536;

std::uint64_t StreamSize(IStream& stream) {
  std::uint64_t size = 0;
  ThrowIfFailed(stream.Seek(0, STREAM_SEEK_END, &size));
  return size;
}

void ReadStream(IStream& stream, std::uint64_t offset, MutableByteView bytes) {
  DWORD read = 0;
  // Seeks for each read, so it does not matter where the stream's pointer was left; StreamSize,
  // for one, leaves it at the end.
  ThrowIfFailed(stream.Seek(static_cast<std::int64_t>(offset), STREAM_SEEK_SET, nullptr));
  ThrowIfFailed(stream.Read(bytes.data(), static_cast<DWORD>(bytes.size()), &read));
  if (read != bytes.size()) ThrowCorrupt("a stream ends inside a record");
}

void WriteStream(IStream& stream, ByteView bytes) {
  DWORD written = 0;
  ThrowIfFailed(stream.Write(bytes.data(), static_cast<DWORD>(bytes.size()), &written));
  if (written != bytes.size()) ThrowFileError(SystemError::kDiskFull);
}

}  // namespace

Archive::Archive(const Ends& ends)
    : m_source(ends.source), m_sink(ends.sink), m_stream(ends.stream), m_bytes(ends.bytes) {}

Archive::Archive(const Ends& ends, std::uint64_t size, std::uint64_t offset, WORD revision)
    : Archive(ends) {
  // Must come before the subspan below, which is undefined past the end. An offset equal to the
  // size gives a reader with nothing left.
  if (offset > size) ThrowCorrupt("a record starts past the end");
  m_reading = true;
  m_revision = revision;
  m_position = offset;
  m_size = size;
  if (!ends.view.empty()) m_ahead = ends.view.subspan(offset);
}

Archive Archive::Reader(ByteView view, std::uint64_t offset, WORD revision) {
  return {{.view = view}, view.size(), offset, revision};
}

Archive Archive::Reader(const File& file, std::uint64_t offset, WORD revision) {
  return {{.source = &file}, static_cast<std::uint64_t>(file.Size()), offset, revision};
}

Archive Archive::Reader(IStream& stream, std::uint64_t offset, WORD revision) {
  return {{.stream = &stream}, StreamSize(stream), offset, revision};
}

Archive Archive::Writer(File& file) { return Archive({.sink = &file}); }

Archive Archive::Writer(IStream& stream) { return Archive({.stream = &stream}); }

Archive Archive::Writer(std::vector<std::byte>& bytes) { return Archive({.bytes = &bytes}); }

void Archive::Fetch(MutableByteView bytes) {
  if (bytes.size() > Remaining()) ThrowCorrupt("a record runs past the end");
  // m_ahead points into m_readAhead, which the resize below may move. Unused bytes are read again,
  // since m_position counts only what was handed out.
  m_ahead = {};
  // With enough bytes left, a first request of 8 reads 1024 and keeps 1016 in m_ahead; later
  // blocks are 2048, 4096 and so on, up to 65536.
  const std::size_t ahead = std::min<std::uint64_t>(
      Remaining(), std::clamp(2 * m_readAhead.size(), kFirstReadAhead, kLargestReadAhead));
  if (m_stream) {
    ReadStream(*m_stream, m_position, bytes);
  } else if (bytes.size() >= ahead) {
    // A request at least as large as the block goes straight into the caller's buffer, without a
    // copy.
    m_source->ReadExactAt(m_position, bytes);
  } else {
    m_readAhead.resize(ahead);
    m_source->ReadExactAt(m_position, m_readAhead);
    std::memcpy(bytes.data(), m_readAhead.data(), bytes.size());
    m_ahead = ByteView(m_readAhead).subspan(bytes.size());
  }
  m_position += bytes.size();
}

void Archive::Put(ByteView bytes) {
  if (m_sink) {
    m_sink->Write(bytes);
  } else if (m_stream) {
    WriteStream(*m_stream, bytes);
  } else if (m_bytes) {
    m_bytes->insert(m_bytes->end(), bytes.begin(), bytes.end());
  }
  m_position += bytes.size();
}

void Archive::Skip(std::uint64_t count) {
  if (m_reading) {
    if (count > Remaining()) ThrowCorrupt("a record runs past the end");
    // The skip may be longer than m_ahead: with 1016 bytes there, skipping 2000 empties it, and
    // the next Fetch reads from the new m_position.
    m_ahead = m_ahead.subspan(std::min<std::uint64_t>(count, m_ahead.size()));
    m_position += count;
    return;
  }
  static constexpr std::array<std::byte, 1024> kZeros{};
  while (count > 0) {
    const std::size_t step = std::min<std::uint64_t>(count, kZeros.size());
    Put(ByteView(kZeros).first(step));
    count -= step;
  }
}

void Archive::CheckCount(std::int64_t count, std::size_t leastElementBytes) const {
  if (!m_reading) return;
  if (count < 0) ThrowCorrupt("a count is negative");
  // Dividing avoids a product that could overflow. With 39 bytes left and elements of at least 4,
  // 39 / 4 = 9, so a count of 10 throws.
  if (static_cast<std::uint64_t>(count) >
      Remaining() / std::max<std::size_t>(leastElementBytes, 1)) {
    ThrowCorrupt("a count exceeds the bytes that follow it");
  }
}

void Archive::String(CString& text) {
  const int limit = IsStream() ? kStreamStringLimit : kStringLimit;
  if (m_reading) return ReadString(text, limit);
  // The longest text stored has limit - 1 units, the same bound that ReadString applies.
  if (text.GetLength() >= limit) {
    ThrowFileError(SystemError::kInvalidParameter, u"A text is too long to be stored");
  }
  Count(text.GetLength());
  if (!text.IsEmpty()) Put(std::as_bytes(std::span(text.View())));
}

void Archive::ReadString(CString& text, int limit) {
  const int length = Count(0, sizeof(char16_t));
  if (length >= limit) ThrowCorrupt("a text is longer than any that is written");

  // The usual short text passes through the stack, so that rereading a record allocates nothing.
  std::array<char16_t, 256> small;
  std::vector<char16_t> large(length > std::ssize(small) ? static_cast<std::size_t>(length) : 0);
  const std::span units(large.empty() ? small.data() : large.data(),
                        static_cast<std::size_t>(length));
  Bytes(std::as_writable_bytes(units));
  const std::u16string_view stored(units.data(), units.size());
  // All the stored units have been consumed, but the text ends at the first zero unit: "AB", a
  // zero and "CD" give "AB".
  text.Assign(stored.substr(0, stored.find(u'\0')));
}

void Archive::Record(CQDObject& record) {
  ++m_depth;
  record.Transfer(*this);
  --m_depth;
}

}  // namespace Vexmoor
