// Every test runs in a world of its own: a fresh folder that holds its files, its settings and its
// shared objects, and that is removed when the test ends.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor::test {

/// The path of `name` in the folder for the running test's files, which starts empty and which
/// every user may enter. Without a name, that folder.
std::filesystem::path WorldPath(std::string_view name = {});

/// The same path as the text that documents take.
inline CString WorldName(std::string_view name) { return CString::FromPath(WorldPath(name)); }

/// The temporary files and shared objects that the library has in this world now.
std::vector<std::filesystem::path> LibraryFiles();

/// Makes a world and points `VEXMOOR_HOME` into it for as long as this object lives.
class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

 private:
  std::filesystem::path m_outer;
};

}  // namespace Vexmoor::test
