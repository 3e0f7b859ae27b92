// What the threads of one process use to share a raw file or a device.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Vexmoor {

/// A recursive mutex whose wait can run out: `std::unique_lock lock(mutex, timeout)`.
class TimedMutex {
 public:
  void lock() { m_mutex.lock(); }
  bool try_lock() { return m_mutex.try_lock(); }
  /// By the system clock, since ThreadSanitizer does not see locks taken by the steady one.
  bool try_lock_for(std::chrono::milliseconds timeout) {
    return try_lock() || m_mutex.try_lock_until(std::chrono::system_clock::now() + timeout);
  }
  void unlock() { m_mutex.unlock(); }

 private:
  std::recursive_timed_mutex m_mutex;
};

/// A flag that threads can wait for; it stays set until it is reset.
class ManualResetEvent {
 public:
  explicit ManualResetEvent(bool isSet = false) : m_isSet(isSet) {}

  void Set() {
    const std::lock_guard guard(m_mutex);
    m_isSet = true;
    m_changed.notify_all();
  }
  void Reset() {
    const std::lock_guard guard(m_mutex);
    m_isSet = false;
  }
  /// False when the time ran out first.
  bool Wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_isSet || m_changed.wait_for(lock, timeout, [this] { return m_isSet; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_isSet;
};

}  // namespace Vexmoor
