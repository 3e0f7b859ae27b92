#pragma once

#include <functional>

#include "vexmoor/platform/descriptor.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor::detail {

/// A descriptor through which this process, and no other, holds locks. The kernel releases them
/// when the process dies; a forked child finds the descriptor closed, so that it can neither keep
/// its parent's locks alive nor give them up.
class KernelLock {
 public:
  enum class Kind { Shared, Exclusive };

  /// `open` returns a new close-on-exec descriptor, or a negative value.
  explicit KernelLock(const std::function<int()>& open);
  /// Opens the file at `path`, which must not be a symbolic link, with the `open` flags given.
  KernelLock(const std::filesystem::path& path, int flags);
  /// The same for reading, which is enough for shared locks.
  explicit KernelLock(const std::filesystem::path& path);
  KernelLock(const KernelLock&) = delete;
  KernelLock& operator=(const KernelLock&) = delete;
  ~KernelLock();

  bool IsOpen() const { return static_cast<bool>(m_descriptor); }
  int NativeHandle() const { return m_descriptor.Get(); }
  /// Of the open file; all zeros when there is none.
  FileStatus Status() const;

  /// A file has any number of independent locks, told apart by `slot`. An exclusive lock needs a
  /// descriptor that may write.
  bool TryLock(int slot, Kind kind);
  bool WaitAndLock(int slot, Kind kind);
  void Unlock(int slot);
  /// Whether a lock held through another descriptor would make `TryLock` fail.
  bool IsBlocked(int slot, Kind kind) const;

 private:
  static void CloseAllInChild();

  Descriptor m_descriptor;
};

}  // namespace Vexmoor::detail
