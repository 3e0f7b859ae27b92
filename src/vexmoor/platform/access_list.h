// Access lists, as far as it takes to make one file exactly as open as another.
#pragma once

#include <filesystem>

#include "vexmoor/platform/file.h"

namespace Vexmoor::detail {

/// Fills in the grants of the file at `path`. With a list the system shows its mask in place of the
/// group's rights; this puts those there. A list that cannot be read leaves only the owner's.
void ReadAccessList(const std::filesystem::path& path, FileStatus& status);

/// Gives `file` the rights that `model` gives, whoever owns it. False where it can have no list.
bool WriteAccessList(const File& file, const FileStatus& model);

/// Gives `to` the very list of `from`, if that has one; without it, the group of `to` would get the
/// rights of the list's most favoured entry. Throws `CFileException`.
void CopyAccessList(const std::filesystem::path& from, const File& to);

/// Takes off the list that a new file has inherited from its folder.
void RemoveAccessList(const File& file);

/// Null when `status` does not name that user or group.
const Grant* FindGrant(const FileStatus& status, Grant::Kind kind, std::uint32_t id);

/// Adds `grant`, or replaces the one for its user or group.
void PutGrant(FileStatus& status, const Grant& grant);

/// The rights that every group named in `status` has, and everybody else too.
std::uint32_t RightsOfAnyGroup(const FileStatus& status);

}  // namespace Vexmoor::detail
