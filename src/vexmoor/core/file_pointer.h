#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/platform/file_mapping.h"

namespace Vexmoor {

/// Sizes, positions and views of files, for callers that want -1 where `File` would throw.
class CFilePointer {
 public:
  /// Views begin at multiples of this.
  static constexpr std::int64_t kGranularity = 0x10000;

  enum class MoveMethod : DWORD { Begin = 0, Current = 1, End = 2 };

  /// These return a size or the new position, or -1 on failure.
  static std::int64_t GetTheFileSize(const File* file);
  static std::int64_t GetCurrentFileLocation(const File* file);
  static std::int64_t SetTheFilePointer(File* file, std::int64_t distance, MoveMethod from);
  static std::int64_t GoToEndOfFile(File* file) {
    return SetTheFilePointer(file, 0, MoveMethod::End);
  }
  /// Throws `CFileException` (bad seek) for a negative position.
  static void GoToStartOfFile(File* file, std::int64_t position);

  /// Rounds `offset` down to `start`, and returns the rest.
  static std::int64_t CalculateGranularStartOffset(std::int64_t offset, std::int64_t& start);

  /// The `bytes` bytes at `offset` of a mapping, or with 0 all from there on; valid as long as the
  /// mapping. Throws `CFileException` when `offset` is not granular, when the mapping lacks those
  /// bytes or is empty, and when it does not allow `access`.
  static ByteView MapViewOfFile(const FileMapping* mapping, FileMapping::Access access,
                                std::int64_t offset, std::size_t bytes);
  static ByteView MapViewOfFile(const FileMapping* mapping, int readOnly, std::int64_t offset,
                                std::size_t bytes);

  /// The same for any offset: the view begins at `start`, and has the wanted bytes at `delta`.
  static ByteView MapViewOfFile(std::int64_t offset, const FileMapping* mapping, int readOnly,
                                std::size_t bytes, std::int64_t& delta);
  static ByteView MapViewOfFile(std::int64_t offset, const FileMapping* mapping, int readOnly,
                                std::size_t bytes, std::int64_t& delta, std::int64_t& start);
  /// A view that would pass `fileSize` runs to the end of the mapping instead.
  static ByteView MapViewOfFile(std::int64_t offset, const FileMapping* mapping, int readOnly,
                                std::size_t bytes, std::int64_t fileSize, std::int64_t& delta,
                                std::int64_t& start);
};

}  // namespace Vexmoor
