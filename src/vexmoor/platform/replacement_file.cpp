/*
 * Writes a new version under a temporary name and renames it over the target. The caller fills the
 * file from `Get` and then calls `Commit`, or `KeepAs` after a failure. A nonempty `m_sibling`
 * means that the destructor still has a file to remove.
 */
#include "vexmoor/platform/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "vexmoor/platform/access_list.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file_system.h"

namespace Vexmoor {

ReplacementFile::ReplacementFile(const std::filesystem::path& target)
    : m_target(CanonicalPath(target)) {
  if (!m_target.has_filename()) detail::ThrowErrno(ENOTDIR, target);
  FileStatus previous;
  const bool exists = detail::QueryStatus(AT_FDCWD, m_target.c_str(), 0, previous);
  if (!exists && errno != ENOENT) detail::ThrowErrno(errno, target);
  // Renaming asks only the folder, and would replace a write-protected file.
  if (exists && !(previous.isRegular && MayWrite(m_target))) detail::ThrowErrno(EACCES, target);

  // Being in the target's folder keeps the later rename within one file system. A copy of an
  // existing file starts at 0600, so nobody else can open it before it has the target's
  // permissions.
  m_file = CreateUniqueFile(m_target.parent_path(), ".vexmoor-", exists ? 0600 : 0666);
  m_sibling = m_file.Path();
  if (!exists) return;
  try {
    m_file.ShareLike(previous);
    detail::CopyAccessList(m_target, m_file);
  } catch (...) {
    // The destructor does not run when the constructor throws.
    DiscardFile(m_sibling);
    throw;
  }
}

ReplacementFile::~ReplacementFile() {
  if (m_sibling.empty()) return;
  m_file.Rewind(0);
  DiscardFile(m_sibling);
}

void ReplacementFile::Commit() {
  // The contents must reach the disk before the name does, or a crash could leave the name with an
  // incomplete file.
  m_file.Sync();
  m_file.Rename(m_target);
  m_sibling.clear();
  SyncFolderOf(m_target);
}

bool ReplacementFile::KeepAs(const std::filesystem::path& path) noexcept {
  if (m_sibling.empty() || std::rename(m_sibling.c_str(), path.c_str()) != 0) return false;
  m_sibling.clear();
  m_file = {};
  return true;
}

}  // namespace Vexmoor
