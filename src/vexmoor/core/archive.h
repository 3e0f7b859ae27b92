#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

class CQDObject;
class File;
class IStream;
template <class T>
class QdraArray;

/// The revision that every save writes, and the latest that can be read.
inline constexpr WORD kCurrentRevision = 66;

/// A stored string has fewer units than this; in a compound stream, fewer than the second.
inline constexpr int kStringLimit = 100'000;
inline constexpr int kStreamStringLimit = 2'048'576;

/// How many bytes of a block the revisions below `below` store.
struct StoredSize {
  WORD below;
  std::size_t bytes;
};

/// The size at `revision` of a block of `current` bytes; `older` is in rising order of revision.
constexpr std::size_t SizeAtRevision(WORD revision, std::size_t current,
                                     std::initializer_list<StoredSize> older) {
  for (const StoredSize& size : older) {
    if (revision < size.below) return size.bytes;
  }
  return current;
}

/// Moves a stored form in one direction, so that one function describes it for both.
///
/// This is the one place that checks stored bounds and counts. Reading throws
/// `CCorruptFileException` when bytes are missing or a count cannot be true; writing throws a
/// `CException` when the sink fails. A writing archive is at the current revision and only reads
/// what it is handed. The source or sink must outlive the archive.
class Archive {
 public:
  static Archive Reader(ByteView view, std::uint64_t offset, WORD revision);
  /// Reads ahead in blocks and leaves the file's position alone.
  static Archive Reader(const File& file, std::uint64_t offset, WORD revision);
  static Archive Reader(IStream& stream, std::uint64_t offset, WORD revision);
  /// These write at the sink's current position; the vector is appended to.
  static Archive Writer(File& file);
  static Archive Writer(IStream& stream);
  static Archive Writer(std::vector<std::byte>& bytes);

  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool Reading() const { return m_reading; }
  bool IsStream() const { return m_stream != nullptr; }
  WORD Revision() const { return m_revision; }
  bool Before(WORD revision) const { return m_revision < revision; }
  bool Since(WORD revision) const { return m_revision >= revision; }

  /// When reading, the offset in the source; when writing, the bytes written so far.
  std::uint64_t Position() const { return m_position; }
  /// The bytes that a reader has left.
  std::uint64_t Remaining() const { return m_size - m_position; }

  void Bytes(MutableByteView bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > m_ahead.size()) return m_reading ? Fetch(bytes) : Put(bytes);
    std::memcpy(bytes.data(), m_ahead.data(), bytes.size());
    Advance(bytes.size());
  }

  /// Bytes without meaning: passed over when reading, zeros when writing.
  void Skip(std::uint64_t count);

  /// A number or an enumerator.
  template <PlainData T>
  void Value(T& value) {
    static_assert(!std::same_as<T, bool>, "A stored byte can hold more than false and true.");
    Bytes(MutableBytesOf(value));
  }

  /// A record's fixed block. Older revisions store only its first bytes, as `older` lists in rising
  /// order of revision; the rest of the block keeps its values.
  template <PlainData T>
  void Block(T& block, std::initializer_list<StoredSize> older = {}) {
    const std::size_t size = SizeAtRevision(m_revision, sizeof block, older);
    if (m_depth == 0 && m_position == 0) m_leadingBlockSize = size;
    Bytes(MutableBytesOf(block).first(size));
  }

  /// A 32-bit count and that many UTF-16 units; reading cuts the text at its first zero unit.
  /// A text too long to be read back is not written.
  void String(CString& text);

  void Record(CQDObject& record);

  /// A record, a text or a value, by its type.
  template <class T>
  void Item(T& item) {
    if constexpr (std::derived_from<T, CQDObject>) {
      Record(item);
    } else if constexpr (std::same_as<T, CString>) {
      String(item);
    } else {
      Value(item);
    }
  }

  /// The 32-bit count of a list: writes and returns `count`, or returns the stored one, which is
  /// not negative and leaves room for that many elements of at least `leastElementBytes`.
  int Count(int count, std::size_t leastElementBytes = 1) {
    Value(count);
    if (m_reading) CheckCount(count, leastElementBytes);
    return count;
  }

  /// The same check for a count that was stored elsewhere. Does nothing when writing.
  void CheckCount(std::int64_t count, std::size_t leastElementBytes = 1) const;

  /// A count, then each element through `transfer(element)`. Reading resizes the list and reads
  /// over the elements that it keeps.
  template <class T, class Transfer>
  void List(QdraArray<T>& list, Transfer transfer) {
    const int count = Count(list.GetSize());
    if (m_reading) list.SetSize(count);
    for (T& element : list) transfer(element);
  }

  template <class T, class Transfer>
  void List(std::vector<T>& list, Transfer transfer) {
    const auto count = static_cast<std::size_t>(Count(static_cast<int>(list.size())));
    if (count < list.size()) list.resize(count);
    // Growing as elements arrive keeps a false count from claiming more memory than the file backs.
    for (std::size_t i = 0; i < count; ++i) {
      transfer(i < list.size() ? list[i] : list.emplace_back());
    }
  }

  /// A count, then each element as an `Item`.
  template <class Container>
  void List(Container& list) {
    List(list, [this](auto& element) { this->Item(element); });
  }

  /// Runs `transfer()` at another revision, for a document that is stored inside another.
  template <class Transfer>
  void AtRevision(WORD revision, Transfer transfer) {
    const WORD outer = std::exchange(m_revision, revision);
    transfer();
    m_revision = outer;
  }

 private:
  friend class CQDObject;

  struct Ends {
    ByteView view{};
    const File* source = nullptr;
    File* sink = nullptr;
    IStream* stream = nullptr;
    std::vector<std::byte>* bytes = nullptr;
  };

  Archive(const Ends& ends, std::uint64_t size, std::uint64_t offset, WORD revision);
  explicit Archive(const Ends& ends);

  void Advance(std::size_t count) {
    m_ahead = m_ahead.subspan(count);
    m_position += count;
  }
  void Fetch(MutableByteView bytes);
  void Put(ByteView bytes);
  void ReadString(CString& text, int limit);

  const File* m_source = nullptr;
  File* m_sink = nullptr;
  IStream* m_stream = nullptr;
  std::vector<std::byte>* m_bytes = nullptr;

  bool m_reading = false;
  WORD m_revision = kCurrentRevision;
  std::uint64_t m_position = 0;
  std::uint64_t m_size = 0;
  ByteView m_ahead;  // the source's bytes from m_position on, as far as they are at hand
  std::vector<std::byte> m_readAhead;

  int m_depth = 0;  // of records within records
  std::size_t m_leadingBlockSize = 0;
};

}  // namespace Vexmoor
