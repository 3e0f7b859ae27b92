// The one place where a test can make the operating system fail.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <filesystem>

namespace Vexmoor::detail {

/// The calls that change what is on a disk.
enum class DiskOperation { Write, Sync, Rename, Reserve };

/// Asked before each such call. Returns 0 to let it go ahead, or the `errno` it is to fail with.
using FaultHook = int (*)(DiskOperation operation, const std::filesystem::path& path);

/// Installs `hook` for the whole process; null removes it.
void SetFaultHook(FaultHook hook);

/// Throws the `CFileException` that the hook asks for, if any.
void ConsultFaultHook(DiskOperation operation, const std::filesystem::path& path);

}  // namespace Vexmoor::detail
