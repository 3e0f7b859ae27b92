#pragma once

#include <filesystem>

#include "vexmoor/platform/file.h"

namespace Vexmoor {

/// The next version of a file, written beside it. Whenever the process or the computer stops, the
/// name holds the whole old version or the whole new one. Faults throw `CFileException`.
class ReplacementFile {
 public:
  /// `target` may be missing, or a symbolic link, which then stays one. Fails without a trace when
  /// the target exists and this process may not write it.
  explicit ReplacementFile(const std::filesystem::path& target);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  /// Removes what was neither committed nor kept.
  ~ReplacementFile();

  /// The new version: empty at first, with the target's permissions. After `Commit` it is still
  /// open, and may be moved from.
  File& Get() { return m_file; }
  /// The canonical path of the file to be replaced.
  const std::filesystem::path& Target() const { return m_target; }

  /// Puts the new version on the disk and in the target's place. A failure leaves the target alone.
  void Commit();

  /// After a failure, keeps what was written under the name `path`, replacing any such file.
  /// Returns whether it could; leaves the last error alone.
  bool KeepAs(const std::filesystem::path& path) noexcept;

 private:
  std::filesystem::path m_target;
  /// Empty once there is nothing to remove.
  std::filesystem::path m_sibling;
  File m_file;
};

}  // namespace Vexmoor
