// A disk that fails, or a process that dies, at a chosen step.
#pragma once

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "vexmoor/platform/fault_hook.h"

namespace Vexmoor::test {

using detail::DiskOperation;

struct Fault {
  enum Effect {
    /// Only that step fails.
    FailOnce,
    /// That step and all later ones fail, as on a disk that stays full.
    FailFromThen,
    /// The process is killed just before that step; for use in a `ChildProcess`.
    Kill,
  };

  /// Counts from 1. With 0 nothing fails, and the steps are only counted.
  int step = 1;
  Effect effect = FailOnce;
  /// When given, the other operations are not steps.
  std::optional<DiskOperation> only = std::nullopt;
  int error = ENOSPC;
  /// When given, only the operations for which it is true are steps.
  bool (*where)(DiskOperation operation, const std::filesystem::path& path) = nullptr;
};

/// While it lives, every write, sync, rename and reservation of the library is a step. To sweep,
/// raise `step` until a run ends without `Struck()`. One at a time.
class FaultInjector {
 public:
  explicit FaultInjector(Fault fault);
  FaultInjector(const FaultInjector&) = delete;
  FaultInjector& operator=(const FaultInjector&) = delete;
  ~FaultInjector();

  int Steps() const { return m_steps; }
  bool Struck() const { return m_fault.step > 0 && m_steps >= m_fault.step; }

 private:
  static int OnOperation(DiskOperation operation, const std::filesystem::path& path);

  Fault m_fault;
  std::atomic<int> m_steps = 0;
};

/// Puts a small file system (2 MiB) over `folder`, for this process and its children only; for use
/// in a `ChildProcess`. False where the system does not let an unprivileged user do that.
bool MountSmallDisk(const std::filesystem::path& folder);

}  // namespace Vexmoor::test
