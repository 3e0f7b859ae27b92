// Files by name. The questions never throw and leave the last error alone; the actions throw
// `CFileException`, unless they return whether they succeeded.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "vexmoor/platform/file.h"

namespace Vexmoor {

/// Follows symbolic links; nothing when there is no such file.
std::optional<FileStatus> StatusOf(const std::filesystem::path& path);
bool FileExists(const std::filesystem::path& path);
bool MayRead(const std::filesystem::path& path);
bool MayWrite(const std::filesystem::path& path);

/// The one spelling of `path`: absolute and free of links, ".." and ".", with its case kept. For a
/// missing file, the spelling it will have once it is made. The empty path stays empty.
std::filesystem::path CanonicalPath(const std::filesystem::path& path);

/// Whether `object` was made by someone who may write `document`, or by this user. Only then can a
/// file in a public folder be believed to speak for the document.
bool IsTrusted(const FileStatus& object, const FileStatus& document);

/// Returns false, with the last error set, on failure.
bool RemoveFile(const std::filesystem::path& path) noexcept;
/// For cleaning up after a failure, whose last error it leaves alone.
void DiscardFile(const std::filesystem::path& path) noexcept;
/// Replaces any file named `to`; a failure leaves that file as it was.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// Asks that the name of the file at `path` survive a power cut. Some file systems cannot.
void SyncFolderOf(const std::filesystem::path& path) noexcept;

/// A path in `folder` that nobody can foresee: `prefix`, 16 random hexadecimal digits and ".tmp".
std::filesystem::path UniquePath(const std::filesystem::path& folder, std::string_view prefix);
/// Makes an empty file with such a name.
File CreateUniqueFile(const std::filesystem::path& folder, std::string_view prefix,
                      std::uint32_t permissions = 0600);

/// The permissions that a file made in `folder` would get.
std::uint32_t NewFilePermissions(const std::filesystem::path& folder);

namespace detail {
/// Whether `name` has the form that `CreateUniqueFile` gives.
bool IsUniqueFileName(std::string_view name);
}  // namespace detail

}  // namespace Vexmoor
