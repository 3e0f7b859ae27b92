// A live stream on disk: its data file "ZTR<digits>.tmp" and, beside it, its counts in
// "ZTI<digits>.tmp", which everyone attached has mapped.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "vexmoor/core/buffer_info.h"
#include "vexmoor/platform/file_mapping.h"
#include "vexmoor/platform/kernel_lock.h"

namespace Vexmoor::detail {

/// Whose stream a file is.
struct StreamOwner {
  /// Empty for a stream that stands alone.
  std::filesystem::path document;
  CString tag;
};

class StreamFile {
 public:
  /// What the file of counts holds.
  struct Shared {
    BufferInfo info;
    /// The part of the data file that holds whole records.
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    /// Set by a writer that ended in good order and left the files to their last holder, or by a
    /// document that has done with them but may not remove them.
    std::uint64_t disposable = 0;
    /// A hash of the `StreamOwner`, or zeros for a stream that stands alone.
    std::array<char, 48> owner = {};
  };

  /// Both throw `CFileException`; the first then leaves nothing behind.
  static std::unique_ptr<StreamFile> Create(const StreamOwner& owner);
  static std::unique_ptr<StreamFile> Open(const std::filesystem::path& path,
                                          const StreamOwner& owner, bool readOnly);

  StreamFile() = default;
  StreamFile(const StreamFile&) = delete;
  StreamFile& operator=(const StreamFile&) = delete;
  ~StreamFile();

  File& Data() { return m_data; }
  /// Null for a plain file that a caller named. Only the writer stores through it.
  Shared* Counts() const;

  /// Another user's files cannot be removed. They are marked, and go with their writer's object or,
  /// if that has gone, with that user's next `RemoveMarked`.
  void Remove() noexcept;
  static void RemoveMarked() noexcept;

 private:
  void OpenCounts(File counts, const StreamOwner& owner);
  void Hold();

  File m_data;
  std::filesystem::path m_countsPath;
  FileMapping m_counts;
  bool m_isWriter = false;
  /// For a stream that stands alone: tells the others that this object is still attached.
  std::optional<KernelLock> m_hold;
};

}  // namespace Vexmoor::detail
