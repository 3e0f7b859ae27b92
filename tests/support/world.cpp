/*
 * Keeps one current root folder for the process and lets worlds nest. The constructor makes a tree
 * below the outer root, or the temporary folder, and enters it; the path functions look below the
 * current root; the destructor removes it and returns to the outer one. Worlds must therefore end
 * in the reverse order of their making.
 */
#include "support/world.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace Vexmoor::test {
namespace {

namespace fs = std::filesystem;

fs::path& Root() {
  static fs::path root;
  return root;
}

void Enter(const fs::path& root) {
  Root() = root;
  // Leaving the outermost world clears the root but leaves the variable at its last value.
  if (!root.empty()) ::setenv("VEXMOOR_HOME", (root / "home").c_str(), 1);
}

}  // namespace

fs::path WorldPath(std::string_view name) {
  if (Root().empty()) throw std::logic_error("There is no world outside a test.");
  return name.empty() ? Root() / "files" : Root() / "files" / name;
}

std::vector<fs::path> LibraryFiles() {
  std::vector<fs::path> files;
  for (const char* place : {"home/common", "home/shared"}) {
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(Root() / place, missing)) {
      if (!entry.is_directory()) files.push_back(entry.path());
    }
  }
  return files;
}

World::World() : m_outer(Root()) {
  const fs::path parent = m_outer.empty() ? fs::canonical(fs::temp_directory_path()) : m_outer;
  std::string pattern = parent / "vexmoor-test-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("Cannot make " + pattern);
  const fs::path root = pattern;
  fs::create_directory(root / "files");
  // `mkdtemp` lets only the owner in, so other users depend on this line.
  fs::permissions(root, fs::perms{0755});
  fs::permissions(root / "files", fs::perms{0755});
  // These stand for /var/tmp and /dev/shm, which no ordinary user owns.
  for (const char* place : {"home", "home/common", "home/shared"}) {
    fs::create_directory(root / place);
    fs::permissions(root / place, fs::perms{01777});
  }
  Enter(root);
}

World::~World() {
  // A test may have taken away rights that the removal needs.
  std::error_code ignored;
  for (fs::recursive_directory_iterator entry(Root(), ignored), end; entry != end;
       entry.increment(ignored)) {
    // `symlink_status` does not follow links, so a link's target keeps its rights. They are added
    // before the increment that enters the folder.
    if (fs::is_directory(entry->symlink_status(ignored))) {
      fs::permissions(*entry, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::remove_all(Root(), ignored);
  Enter(m_outer);
}

}  // namespace Vexmoor::test
