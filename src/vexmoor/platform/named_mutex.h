#pragma once

#include "vexmoor/platform/cxx20.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace Vexmoor {

/// Makes the threads and processes that open one document take turns, from construction to
/// destruction, both in one thread. It is recursive, leaves no file behind, and is free again the
/// moment its holder dies.
///
/// Any user can take it, so a wait ends after `patience` and the caller goes on without it: a
/// stranger or a stopped process can delay an open but not prevent it. What is done under the mutex
/// must therefore not lose data without it; make files with `File::Mode::CreateNew`.
class NamedMutex {
 public:
  static constexpr std::chrono::milliseconds kPatience{5000};

  /// The document need not exist. The empty path locks nothing. Throws `CFileException` when the
  /// system has no room for another mutex.
  explicit NamedMutex(const std::filesystem::path& document,
                      std::chrono::milliseconds patience = kPatience);
  NamedMutex(NamedMutex&&) = default;
  NamedMutex& operator=(NamedMutex&&) = default;

  /// False when the wait ran out.
  bool IsOwned() const;

 private:
  struct Hold;

  std::shared_ptr<Hold> m_hold;
};

}  // namespace Vexmoor
