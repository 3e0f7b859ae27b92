#pragma once

#include <cstdint>

#include "vexmoor/platform/file.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// Bytes of a file in memory, shared with every process that reads or writes them. The mapping
/// outlives the `File` it was made from, and keeps its address when moved. Nobody may shorten the
/// file meanwhile. Faults throw `CFileException`.
class FileMapping {
 public:
  enum class Access { Read, ReadWrite };

  /// An empty view.
  FileMapping() = default;
  /// The whole file as it stands; an empty file is an empty view.
  explicit FileMapping(const File& file);
  /// `size` bytes from any `offset`; throws `CCorruptFileException` when the file lacks them.
  FileMapping(const File& file, std::uint64_t offset, std::uint64_t size);
  /// The same for writing. The file grows as needed, and its disk space is reserved first, so that
  /// a full disk is an exception here and not a signal later.
  static FileMapping ForWriting(File& file, std::uint64_t offset, std::uint64_t size);
  /// The whole file for reading, with address space set aside for what may be appended.
  static FileMapping Growing(const File& file);
  /// The first `size` bytes as in `ForWriting`, with address space set aside for more.
  static FileMapping GrowingForWriting(File& file, std::uint64_t size);

  FileMapping(FileMapping&& other) noexcept { Swap(other); }
  FileMapping& operator=(FileMapping other) noexcept {
    Swap(other);
    return *this;
  }
  ~FileMapping();

  /// For a `Growing` mapping of `file`: widens the view, in place, to the file as it stands now.
  /// False, and no change, when the file has outgrown the space.
  bool Extend(const File& file);
  /// The same for a `GrowingForWriting` mapping, to `size` bytes, which are reserved first.
  bool ExtendForWriting(File& file, std::uint64_t size);

  ByteView View() const { return m_view; }
  /// Throws unless the mapping is for writing.
  MutableByteView MutableView() const;
  bool IsWritable() const { return m_access == Access::ReadWrite; }

 private:
  FileMapping(const File& file, std::uint64_t offset, std::uint64_t size, Access access,
              std::uint64_t headroom = 0);
  void Swap(FileMapping& other) noexcept;

  /// From the page boundary at or before the view.
  MutableByteView m_pages;
  MutableByteView m_view;
  Access m_access = Access::Read;
};

}  // namespace Vexmoor
