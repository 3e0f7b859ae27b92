#include "vexmoor/platform/user.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <optional>
#include <vector>

namespace Vexmoor {
namespace {

CString LookUpName(uid_t user) {
  std::vector<char> texts(16 << 10);
  passwd entry{};
  passwd* found = nullptr;
  ::getpwuid_r(user, &entry, texts.data(), texts.size(), &found);
  return found ? CString::FromUtf8(found->pw_name) : CString();
}

}  // namespace

CString UserName() {
  // Every new header asks, and a look-up may go over the network.
  thread_local std::optional<uid_t> t_user;
  thread_local CString t_name;
  if (const uid_t user = ::geteuid(); user != t_user) {
    t_name = LookUpName(user);
    t_user = user;
  }
  return t_name;
}

CString ComputerName() {
  std::array<char, HOST_NAME_MAX + 1> text{};
  if (::gethostname(text.data(), text.size() - 1) != 0) return {};
  const std::string_view name = text.data();
  return CString::FromUtf8(name.substr(0, name.find('.')));
}

}  // namespace Vexmoor
