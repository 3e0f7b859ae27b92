#pragma once

#include <filesystem>
#include <memory>

#include "vexmoor/platform/compound/element.h"
#include "vexmoor/platform/compound/open_mode.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/platform/kernel_lock.h"

namespace Vexmoor::detail::compound {

/// The file of a root, held against openers whose modes conflict with its own. The claim is a
/// kernel lock, so it ends with its process. Faults throw `CFileException`.
class ClaimedFile {
 public:
  /// Nothing is claimed until `OpenAndRead` or `Create`.
  ClaimedFile(const std::filesystem::path& path, OpenMode mode);
  ClaimedFile(const ClaimedFile&) = delete;
  ClaimedFile& operator=(const ClaimedFile&) = delete;
  /// Removes a file that was made here and never given contents.
  ~ClaimedFile();

  /// Returns what the file holds; nothing when it is no compound file.
  Bytes OpenAndRead();
  /// Reserves the name. A file that is to be replaced keeps its contents until `Replace`.
  void Create() { Open(/*create=*/true); }
  /// Puts a new file, already claimed, in the place of the old one.
  void Replace(ByteView image);

 private:
  File Open(bool create);

  std::filesystem::path m_path;
  OpenMode m_mode;
  std::unique_ptr<KernelLock> m_claim;
  bool m_isPlaceholder = false;
};

/// Whether `file` starts as a compound file does.
bool HasSignature(const File& file);

}  // namespace Vexmoor::detail::compound
