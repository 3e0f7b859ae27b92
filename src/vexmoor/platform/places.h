// Where the library keeps files of its own. `VEXMOOR_HOME` moves every one of these places.
#pragma once

#include <filesystem>
#include <string_view>

#include "vexmoor/platform/file.h"

namespace Vexmoor {

/// The folder for stream files and other temporary files, which all users share; made if missing.
std::filesystem::path TemporaryFolder();

/// Makes an empty file there that only this user may open (see `File::ShareLike`). The caller
/// removes it. Throws `CFileException`.
File CreateTemporaryFile(std::string_view prefix);

/// Whether `path`, as it is spelled, names an entry directly in the temporary folder.
bool IsTemporaryPath(const std::filesystem::path& path);

/// Opens a path that came from a file or a shared record. Throws `CFileException` unless it is a
/// regular file, not a link, directly in the temporary folder and, when `document` is given, made
/// by someone who may write that document. `mode` is `Read` or `ReadWrite`.
File OpenTemporaryFile(const std::filesystem::path& path, File::Mode mode,
                       const FileStatus* document = nullptr);

namespace detail {
/// These only name the place; whoever writes there makes it.
std::filesystem::path SharedObjectFolder();
std::filesystem::path SettingsFolder();
std::filesystem::path StateFolder();
std::filesystem::path DataFolder();

/// Makes `folder`, if missing, such that every user may add files and remove only their own.
void MakePublicFolder(const std::filesystem::path& folder);
}  // namespace detail

}  // namespace Vexmoor
