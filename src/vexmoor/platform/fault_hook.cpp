/*
 * Holds one process-wide hook and turns a nonzero answer from it into the exception for that
 * `errno` value.
 */
#include "vexmoor/platform/fault_hook.h"

#include <atomic>

#include "vexmoor/platform/descriptor.h"

namespace Vexmoor::detail {
namespace {

std::atomic<FaultHook> g_hook = nullptr;

}  // namespace

void SetFaultHook(FaultHook hook) { g_hook = hook; }

void ConsultFaultHook(DiskOperation operation, const std::filesystem::path& path) {
  // Loaded once, so that the null check and the call see the same hook even if another thread
  // replaces it.
  const FaultHook hook = g_hook;
  if (const int error = hook ? hook(operation, path) : 0) ThrowErrno(error, path);
}

}  // namespace Vexmoor::detail
