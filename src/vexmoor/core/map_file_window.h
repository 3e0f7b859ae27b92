#pragma once

#include <cstdint>
#include <memory>

#include "vexmoor/platform/types.h"

namespace Vexmoor {

class File;
class FileMapping;

/// A sliding window on a large file.
///
/// Address space is plentiful, so the file is mapped once and the window only moves over that
/// mapping: a move costs nothing, and bytes stay valid for as long as any copy of the window lives.
/// Copies move independently. What is appended to the file later is not seen.
class CMapFileWindow {
 public:
  /// The length of a window, unless more is asked for or the file ends first.
  static constexpr std::int64_t kWindowSize = 0xA00000;

  /// Throws `CFileException` when the file cannot be mapped or `start` is outside it. The file need
  /// not stay open.
  CMapFileWindow(const File* file, std::int64_t start, std::int64_t fileSize, bool readOnly);

  /// Maps another file, and returns the window at `start`.
  ByteView Initialize(const File* file, std::int64_t start, std::int64_t fileSize);

  bool IsOutsideWindow(std::int64_t offset, std::int64_t length) const;
  /// Moves the window to cover `length` bytes at `offset`, or as many as the file has.
  void MapWindow(std::int64_t offset, std::int64_t length);
  /// Moves it only if it does not cover them yet.
  void EnsureWindow(std::int64_t offset, std::int64_t length);

  /// The file's bytes from `WindowStart`, a multiple of the granularity, up to `WindowEnd`.
  ByteView View() const { return m_view; }
  std::int64_t WindowStart() const { return m_start; }
  std::int64_t WindowEnd() const { return m_start + static_cast<std::int64_t>(m_view.size()); }

  ByteView WholeFile() const { return m_file; }
  bool IsReadOnly() const { return m_readOnly; }

 private:
  std::shared_ptr<FileMapping> m_mapping;
  ByteView m_file;
  ByteView m_view;
  std::int64_t m_start = 0;
  bool m_readOnly;
};

}  // namespace Vexmoor
