// What the classes of this folder share in calling the operating system.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cerrno>
#include <filesystem>
#include <utility>

namespace Vexmoor::detail {

/// Owns a file descriptor; a negative one is none.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int value) : m_value(value) {}
  Descriptor(Descriptor&& other) noexcept : m_value(other.Release()) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(m_value, other.m_value);
    return *this;
  }
  ~Descriptor();

  explicit operator bool() const { return m_value >= 0; }
  int Get() const { return m_value; }
  int Release() { return std::exchange(m_value, -1); }

 private:
  int m_value = -1;
};

/// `ThrowFileError` for an `errno` value.
[[noreturn]] void ThrowErrno(int value, const std::filesystem::path& path);

/// Repeats a system call for as long as signals interrupt it.
template <class Call>
auto Uninterrupted(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

}  // namespace Vexmoor::detail
