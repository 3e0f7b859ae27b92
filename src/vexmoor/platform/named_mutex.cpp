// The mutex is a name in the kernel's abstract socket namespace: one socket at a time can have it,
// whichever user asks, and it goes with that socket.
#include "vexmoor/platform/named_mutex.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <thread>

#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/kernel_lock.h"
#include "vexmoor/platform/shared_scope.h"

namespace Vexmoor {
namespace {

using namespace std::chrono_literals;

bool Bind(int socket, const std::string& name, std::chrono::milliseconds patience) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The name starts at the second byte because a leading zero byte is what marks an abstract name.
  // `bind` gets the full size of the address, so the zeros after the name belong to it too, and
  // every process must pass the same size.
  name.copy(address.sun_path + 1, sizeof address.sun_path - 1);

  const auto deadline = std::chrono::steady_clock::now() + patience;
  // The pause doubles from 50 to 1600 microseconds and then stays at 2000. The deadline is checked
  // only after a failed attempt, so a patience of zero still tries once.
  for (auto pause = 50us;; pause = std::min(2 * pause, 2000us)) {
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      return true;
    }
    if (errno != EADDRINUSE || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
  }
}

}  // namespace

struct NamedMutex::Hold : std::enable_shared_from_this<Hold> {
  explicit Hold(std::string mutexName) : name(std::move(mutexName)), next(t_first) {
    t_first = this;
  }
  ~Hold() {
    // Holds can end in any order, so this looks for the link that points here, be it the head or a
    // neighbour's `next`.
    Hold** link = &t_first;
    while (*link && *link != this) link = &(*link)->next;
    if (*link) *link = next;
  }

  /// The list of what this thread holds.
  static inline thread_local Hold* t_first = nullptr;

  std::string name;
  Hold* next;
  detail::KernelLock socket{[] { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }};
  bool isOwned = false;
};

NamedMutex::NamedMutex(const std::filesystem::path& document, std::chrono::milliseconds patience) {
  if (document.empty()) return;
  const std::string name = detail::SharedName(CanonicalPath(document).native());
  // A second socket of this thread would wait in vain for the first, so a nested mutex shares the
  // hold that exists.
  for (Hold* hold = Hold::t_first; hold; hold = hold->next) {
    if (hold->name == name && hold->socket.IsOpen()) {
      m_hold = hold->shared_from_this();
      return;
    }
  }
  m_hold = std::make_shared<Hold>(name);
  // Only a lack of descriptors or memory throws. After any other failure to make the socket the
  // mutex is simply not owned.
  if (!m_hold->socket.IsOpen() && (errno == EMFILE || errno == ENFILE || errno == ENOMEM)) {
    detail::ThrowErrno(errno, document);
  }
  m_hold->isOwned = Bind(m_hold->socket.NativeHandle(), name, patience);
}

bool NamedMutex::IsOwned() const { return !m_hold || (m_hold->isOwned && m_hold->socket.IsOpen()); }

}  // namespace Vexmoor
