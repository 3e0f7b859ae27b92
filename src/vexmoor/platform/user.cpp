#include "vexmoor/platform/user.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <optional>
#include <vector>

namespace Vexmoor {
namespace {

/// Zero-terminated UTF-8; empty when the user has no name.
using Name = std::array<char, LOGIN_NAME_MAX>;

Name LookUpName(uid_t user) {
  std::vector<char> texts(16 << 10);
  passwd entry{};
  passwd* found = nullptr;
  ::getpwuid_r(user, &entry, texts.data(), texts.size(), &found);
  Name name{};
  if (found) std::string_view(found->pw_name).copy(name.data(), name.size() - 1);
  return name;
}

}  // namespace

CString UserName() {
  // Every new header asks, and a look-up may go over the network. The cache has no destructor,
  // since a client's static document saves after the thread's own objects have gone.
  thread_local std::optional<uid_t> t_user;
  thread_local Name t_name{};
  if (const uid_t user = ::geteuid(); user != t_user) {
    t_name = LookUpName(user);
    t_user = user;
  }
  return CString::FromUtf8(t_name.data());
}

CString ComputerName() {
  std::array<char, HOST_NAME_MAX + 1> text{};
  if (::gethostname(text.data(), text.size() - 1) != 0) return {};
  const std::string_view name = text.data();
  return CString::FromUtf8(name.substr(0, name.find('.')));
}

}  // namespace Vexmoor
