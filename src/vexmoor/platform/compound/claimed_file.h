#pragma once

#include <filesystem>

#include "vexmoor/platform/compound/element.h"
#include "vexmoor/platform/compound/open_mode.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor::detail::compound {

/// The file of a root, held against openers whose modes conflict with its own. The claim is a
/// kernel lock, so it ends with its process. Faults throw `CFileException`.
class ClaimedFile {
 public:
  /// Opens an existing file or, with `create`, makes one as `mode` says.
  ClaimedFile(const std::filesystem::path& path, OpenMode mode, bool create);
  ClaimedFile(const ClaimedFile&) = delete;
  ClaimedFile& operator=(const ClaimedFile&) = delete;
  /// Removes a file that was made here and never given contents.
  ~ClaimedFile();

  /// What the file held when it was opened; empty when it is no compound file.
  Bytes Read() const;
  /// Puts a new file, already claimed, in the place of the old one.
  void Replace(ByteView image);

 private:
  void Open(bool create);

  std::filesystem::path m_path;
  OpenMode m_mode;
  File m_file;
  bool m_isPlaceholder = false;
};

/// Whether `file` starts as a compound file does.
bool HasSignature(const File& file);

}  // namespace Vexmoor::detail::compound
