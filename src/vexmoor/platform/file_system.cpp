/*
 * Answers questions about paths and files, and creates, renames and removes files by name.
 * Temporary files get their names from `UniquePath`, are made by `CreateUniqueFile` and can be
 * recognized later by `IsUniqueFileName`, so the digits and extension must stay the same in both.
 * A rename lasts through a crash only once the folder is synced too, so `SyncFolderOf` belongs
 * after `RenameFile`.
 */
#include "vexmoor/platform/file_system.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "vexmoor/platform/access_list.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/fault_hook.h"

namespace Vexmoor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kUniqueExtension = ".tmp";
constexpr std::size_t kUniqueDigits = 16;
constexpr int kMaxLinks = 40;

bool HasAccess(const fs::path& path, int access) {
  // `AT_EACCESS` checks the effective user and group, as opening the file would; plain `access`
  // uses the real ones.
  return ::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0;
}

}  // namespace

std::optional<FileStatus> StatusOf(const fs::path& path) {
  FileStatus status;
  if (!detail::QueryStatus(AT_FDCWD, path.c_str(), 0, status)) return std::nullopt;
  return status;
}

bool FileExists(const fs::path& path) { return HasAccess(path, F_OK); }
bool MayRead(const fs::path& path) { return HasAccess(path, R_OK); }
bool MayWrite(const fs::path& path) { return HasAccess(path, W_OK); }

fs::path CanonicalPath(const fs::path& path) {
  if (path.empty()) return {};
  std::error_code error;
  // This succeeds only when the whole path exists; the rest deals with files still to be made.
  if (fs::path existing = fs::canonical(path, error); !error) return existing;

  fs::path result = fs::absolute(path, error);
  if (error) return path;
  // A link to a missing file stands for the file that a save through it will make.
  for (int i = 0; i < kMaxLinks; ++i) {
    // Fails when `result` is not a link, which is the normal way out. The loop's limit stops links
    // that form a circle.
    const fs::path target = fs::read_symlink(result, error);
    if (error) break;
    // A relative target counts from the link's folder; an absolute one replaces the whole path
    // when joined.
    result = result.parent_path() / target;
  }
  const fs::path resolved = fs::weakly_canonical(result, error);
  return error ? result.lexically_normal() : resolved;
}

bool IsTrusted(const FileStatus& object, const FileStatus& document) {
  // A second name can be anybody's doing, whoever owns the file.
  if (!object.isRegular || object.links > 1) return false;
  if (object.owner == 0 || object.owner == document.owner || object.owner == ::geteuid()) {
    return true;
  }
  // The first match decides, from the most specific entry to the least. An owner whose grant is 4
  // is refused here, even if `permissions` lets everybody write. Rights are a single digit, hence
  // the test with `S_IWOTH`, which is 2.
  if (const Grant* user = detail::FindGrant(document, Grant::Kind::User, object.owner)) {
    return user->rights & S_IWOTH;
  }
  // Only a member can give a file to a group.
  if (const Grant* group = detail::FindGrant(document, Grant::Kind::Group, object.group)) {
    return group->rights & S_IWOTH;
  }
  return document.permissions & (object.group == document.group ? S_IWGRP : S_IWOTH);
}

bool RemoveFile(const fs::path& path) noexcept {
  if (::unlink(path.c_str()) == 0) return true;
  SetLastError(detail::ErrorFromErrno(errno));
  return false;
}

// Unlike `RemoveFile`, this leaves the thread's last error alone.
void DiscardFile(const fs::path& path) noexcept { ::unlink(path.c_str()); }

void RenameFile(const fs::path& from, const fs::path& to) {
  detail::ConsultFaultHook(detail::DiskOperation::Rename, to);
  if (std::rename(from.c_str(), to.c_str()) != 0) detail::ThrowErrno(errno, to);
}

void SyncFolderOf(const fs::path& path) noexcept {
  // A bare file name has no parent part and lies in the current folder.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const detail::Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (descriptor) ::fsync(descriptor.Get());
}

fs::path UniquePath(const fs::path& folder, std::string_view prefix) {
  std::uint64_t bits = 0;
  if (detail::Uninterrupted([&] { return ::getrandom(&bits, sizeof bits, 0); }) < 0) {
    detail::ThrowErrno(errno, folder);
  }
  std::string name(prefix);
  // Sixteen digits of four bits use up all 64 bits, lowest first: a value of 0x1A would give "A1"
  // and fourteen zeros.
  for (std::size_t i = 0; i < kUniqueDigits; ++i, bits >>= 4) name += kHexDigits[bits & 0xF];
  name += kUniqueExtension;
  return folder / name;
}

File CreateUniqueFile(const fs::path& folder, std::string_view prefix, std::uint32_t permissions) {
  // `CreateNew` makes a name that is already taken an error, so an existing file is never opened
  // or emptied.
  return File::Open(UniquePath(folder, prefix), File::Mode::CreateNew, File::Links::Refuse,
                    permissions);
}

std::uint32_t NewFilePermissions(const fs::path& folder) {
  // Trying is the only way that heeds a folder's default access list and leaves the mask alone.
  const File probe = CreateUniqueFile(folder, "KELVARA", 0666);
  // The name goes first, so nothing is left behind if `Status` throws; the open descriptor still
  // answers for the file.
  DiscardFile(probe.Path());
  return probe.Status().permissions;
}

bool detail::IsUniqueFileName(std::string_view name) {
  if (!name.ends_with(kUniqueExtension)) return false;
  name.remove_suffix(kUniqueExtension.size());
  // The length check comes first because the subtraction would wrap on a shorter name. Only the
  // last 16 characters are examined, so any prefix passes, but lower-case digits do not.
  return name.size() >= kUniqueDigits &&
         name.find_first_not_of(kHexDigits, name.size() - kUniqueDigits) == std::string_view::npos;
}

}  // namespace Vexmoor
