/*
 * Locks single bytes of a file through open file description locks, which belong to the opened
 * file rather than to the process. Each object enters itself in a process-wide set under
 * `g_mutex`; the fork handlers hold that mutex over the fork and use the set to close the child's
 * copies.
 */
#include "vexmoor/platform/kernel_lock.h"

#include <fcntl.h>
#include <pthread.h>

#include <mutex>
#include <set>

namespace Vexmoor::detail {
namespace {

/// Held across `fork`, so that a child never meets a descriptor that is not listed.
std::mutex g_mutex;

std::set<KernelLock*>& OpenLocks() {
  // Never destroyed: a client's static documents may go after this library's statics.
  static auto* const locks = new std::set<KernelLock*>;
  return *locks;
}

flock Request(int slot, KernelLock::Kind kind) {
  flock request{};
  request.l_type = kind == KernelLock::Kind::Shared ? F_RDLCK : F_WRLCK;
  // A slot is a byte offset from the start of the file; the byte need not exist.
  request.l_start = slot;
  request.l_len = 1;
  return request;
}

}  // namespace

KernelLock::KernelLock(const std::function<int()>& open) {
  // Registers the handlers once, before any lock is listed.
  [[maybe_unused]] static const int registered =
      ::pthread_atfork([] { g_mutex.lock(); }, [] { g_mutex.unlock(); }, CloseAllInChild);
  const std::lock_guard guard(g_mutex);
  m_descriptor = Descriptor(open());
  OpenLocks().insert(this);
}

KernelLock::KernelLock(const std::filesystem::path& path, int flags)
    : KernelLock([&] {
        // `O_NONBLOCK` keeps the opening of a FIFO from waiting for its other end.
        return ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
      }) {}

KernelLock::KernelLock(const std::filesystem::path& path) : KernelLock(path, O_RDONLY) {}

KernelLock::~KernelLock() {
  // A child that has only just been forked may not have closed its copy yet.
  flock everything{};
  everything.l_type = F_UNLCK;
  // A length of 0 reaches to the end, covering every slot. Closing alone would not release locks
  // while a child's copy is open.
  if (IsOpen()) ::fcntl(NativeHandle(), F_OFD_SETLK, &everything);

  const std::lock_guard guard(g_mutex);
  OpenLocks().erase(this);
  m_descriptor = {};
}

void KernelLock::CloseAllInChild() {
  for (KernelLock* lock : OpenLocks()) lock->m_descriptor = {};
  // Releases what the prepare handler locked before the fork.
  g_mutex.unlock();
}

FileStatus KernelLock::Status() const {
  FileStatus status;
  if (IsOpen()) QueryStatus(NativeHandle(), "", AT_EMPTY_PATH, status);
  return status;
}

bool KernelLock::TryLock(int slot, Kind kind) {
  flock request = Request(slot, kind);
  return ::fcntl(NativeHandle(), F_OFD_SETLK, &request) == 0;
}

bool KernelLock::WaitAndLock(int slot, Kind kind) {
  flock request = Request(slot, kind);
  return Uninterrupted([&] { return ::fcntl(NativeHandle(), F_OFD_SETLKW, &request); }) == 0;
}

void KernelLock::Unlock(int slot) {
  flock request = Request(slot, Kind::Shared);
  request.l_type = F_UNLCK;
  ::fcntl(NativeHandle(), F_OFD_SETLK, &request);
}

bool KernelLock::IsBlocked(int slot, Kind kind) const {
  flock request = Request(slot, kind);
  // The kernel overwrites `request` with a conflicting lock, or sets `F_UNLCK` if there is none.
  return ::fcntl(NativeHandle(), F_OFD_GETLK, &request) == 0 && request.l_type != F_UNLCK;
}

}  // namespace Vexmoor::detail
