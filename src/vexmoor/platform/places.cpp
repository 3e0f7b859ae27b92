/*
 * Works out where temporary, shared, settings, state and data files belong, reading the
 * environment anew at each call. A home folder from `VEXMOOR_HOME` replaces the system's and the
 * user's usual places. Temporary files are made in the folder that `TemporaryFolder` chooses,
 * which may be the common one as a fallback. `OpenTemporaryFile` therefore accepts paths in either
 * folder, and checks the path before opening and the file's status after.
 */
#include "vexmoor/platform/places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file_system.h"

namespace Vexmoor {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPublicFolderMode = 01777;

/// Empty when the variable is not set.
fs::path FromEnvironment(const char* variable) {
  // `secure_getenv` finds nothing in a set-user-ID program, so whoever starts one cannot redirect
  // these places.
  const char* value = ::secure_getenv(variable);
  return value ? value : "";
}

fs::path Home() {
  fs::path home = FromEnvironment("VEXMOOR_HOME");
  return home.empty() || home.is_absolute() ? home : CanonicalPath(home);
}

/// Empty for a process without a home folder.
fs::path UserFolder(const char* variable, const char* belowHome) {
  // A relative base is treated as if it were not set. With HOME as /home/u and ".config" the
  // result is then /home/u/.config/vexmoor.
  if (const fs::path base = FromEnvironment(variable); base.is_absolute()) return base / "vexmoor";
  const fs::path home = FromEnvironment("HOME");
  return home.empty() ? home : home / belowHome / "vexmoor";
}

fs::path CommonDataFolder() {
  const fs::path home = Home();
  return home.empty() ? "/var/tmp" : CanonicalPath(home) / "common";
}

fs::path OwnTemporaryFolder(const fs::path& common) {
  return common / "Orvane Deriduduvi" / "Temp";
}

/// A folder's owner can remove and replace every file in it, so no stranger's folder will do.
bool IsSafeFolder(const fs::path& folder) {
  struct stat info {};
  // `lstat` does not follow a symbolic link, so a link fails as no directory. The owner must be
  // root or this user, and a folder that everyone may write needs the sticky bit, without which
  // others could remove the files in it.
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         (info.st_uid == 0 || info.st_uid == ::geteuid()) &&
         ((info.st_mode & S_ISVTX) || !(info.st_mode & S_IWOTH));
}

}  // namespace

fs::path TemporaryFolder() {
  fs::path common = CommonDataFolder();
  fs::path own = OwnTemporaryFolder(common);
  detail::MakePublicFolder(common);
  // The outer folder comes first, since whoever controls it could exchange the inner one. If
  // either fails the check, the common folder serves instead.
  for (const fs::path& folder : {own.parent_path(), own}) {
    detail::MakePublicFolder(folder);
    if (!IsSafeFolder(folder)) return common;
  }
  return MayWrite(own) ? own : common;
}

File CreateTemporaryFile(std::string_view prefix) {
  return CreateUniqueFile(TemporaryFolder(), prefix);
}

bool IsTemporaryPath(const fs::path& path) {
  const fs::path common = CommonDataFolder();
  const fs::path folder = path.parent_path();
  const fs::path name = path.filename();
  // Another user may have had to fall back on the common folder, which other programs use too.
  if (folder == common) return detail::IsUniqueFileName(name.native());
  return folder == OwnTemporaryFolder(common) && !name.empty() && name != "." && name != "..";
}

File OpenTemporaryFile(const fs::path& path, File::Mode mode, const FileStatus* document) {
  const bool opensOnly = mode == File::Mode::Read || mode == File::Mode::ReadWrite;
  const fs::path folder = path.parent_path();
  // Going by the spelling alone would let a link in the path lead elsewhere, so the folder must
  // also be its own canonical path. The common folder is exempt, which keeps /var/tmp usable where
  // it is itself a link.
  if (!opensOnly || !IsTemporaryPath(path) ||
      (folder != CommonDataFolder() && CanonicalPath(folder) != folder)) {
    detail::ThrowErrno(EACCES, path);
  }
  File file = File::Open(path, mode, File::Links::Refuse);
  const FileStatus status = file.Status();
  // A second hard link means that the file also has a name elsewhere, so it may not be a temporary
  // file at all.
  if (status.links > 1 || (document && !IsTrusted(status, *document))) {
    detail::ThrowErrno(EACCES, path);
  }
  return file;
}

fs::path detail::SharedObjectFolder() {
  const fs::path home = Home();
  return home.empty() ? "/dev/shm" : home / "shared";
}

fs::path detail::SettingsFolder() {
  fs::path home = Home();
  return home.empty() ? UserFolder("XDG_CONFIG_HOME", ".config") : std::move(home);
}

fs::path detail::StateFolder() {
  const fs::path home = Home();
  // The user id keeps users apart who share one home: user 1000 gets "user-1000".
  return home.empty() ? UserFolder("XDG_STATE_HOME", ".local/state")
                      : home / ("user-" + std::to_string(::geteuid()));
}

fs::path detail::DataFolder() {
  fs::path home = Home();
  return home.empty() ? UserFolder("XDG_DATA_HOME", ".local/share") : std::move(home);
}

void detail::MakePublicFolder(const fs::path& folder) {
  if (FileExists(folder)) return;
  std::error_code ignored;
  fs::create_directories(folder.parent_path(), ignored);
  // The umask cuts the mode given to `mkdir`, for example 01777 to 01755 under 022, so `chmod`
  // sets it again. This happens only to a folder made here; an existing one keeps its mode.
  if (::mkdir(folder.c_str(), kPublicFolderMode) == 0) ::chmod(folder.c_str(), kPublicFolderMode);
}

}  // namespace Vexmoor
