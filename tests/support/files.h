// The files of the test's world, handled without the library.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "support/world.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor::test {

inline ByteView AsBytes(std::string_view text) { return std::as_bytes(std::span(text)); }

inline std::string AsText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Writes a file in the test's world, bypassing the library, and returns its path.
inline std::filesystem::path PutText(std::string_view name, std::string_view text,
                                     unsigned permissions = 0644) {
  std::filesystem::path path = WorldPath(name);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  std::filesystem::permissions(path, static_cast<std::filesystem::perms>(permissions));
  return path;
}

inline std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline unsigned PermissionsOf(const std::filesystem::path& path) {
  return static_cast<unsigned>(std::filesystem::status(path).permissions());
}

inline auto FilesInWorld() {
  return std::distance(std::filesystem::directory_iterator(WorldPath()), {});
}

/// Runs `gsf`, which comes with libgsf-bin, in the world; its complaints go to the file "log".
inline bool Gsf(const std::string& arguments) {
  const std::string command = "cd '" + WorldPath().string() + "' && gsf " + arguments + " 2>log";
  return std::system(command.c_str()) == 0;  // NOLINT(cert-env33-c, concurrency-mt-unsafe)
}

/// The error with which `action` throws, or 0.
template <class Action>
DWORD ErrorFrom(Action action) {
  try {
    action();
  } catch (const CException& fault) {
    return fault.Error();
  }
  return SystemError::kNone;
}

}  // namespace Vexmoor::test
