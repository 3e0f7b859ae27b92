/*
 * Makes disk operations fail on demand, through a process-wide hook that counts matching
 * operations, or by mounting a tiny file system. The hook is a plain function, so it finds its
 * injector through a global pointer.
 */
#include "support/faults.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>

namespace Vexmoor::test {
namespace {

FaultInjector* g_injector = nullptr;

}  // namespace

FaultInjector::FaultInjector(Fault fault) : m_fault(fault) {
  // Throwing before anything is set leaves the active injector in place.
  if (g_injector) throw std::logic_error("Faults are being injected already.");
  g_injector = this;
  detail::SetFaultHook(OnOperation);
}

FaultInjector::~FaultInjector() {
  // The hook goes first, as it dereferences the pointer cleared next.
  detail::SetFaultHook(nullptr);
  g_injector = nullptr;
}

int FaultInjector::OnOperation(DiskOperation operation, const std::filesystem::path& path) {
  const Fault& fault = g_injector->m_fault;
  if (fault.only && operation != *fault.only) return 0;
  if (fault.where && !fault.where(operation, path)) return 0;
  const int step = ++g_injector->m_steps;
  // With step 3 and FailOnce, operations 1 and 2 pass, 3 fails and 4 passes again.
  if (!g_injector->Struck() || (step > fault.step && fault.effect == Fault::FailOnce)) return 0;
  if (fault.effect == Fault::Kill) std::raise(SIGKILL);
  return fault.error;
}

bool MountSmallDisk(const std::filesystem::path& folder) {
  const auto mapToSelf = [](const char* file, unsigned id) {
    std::ofstream(file) << id << ' ' << id << " 1";
  };
  // The ids are read before unsharing, since a new user namespace shows unmapped ones.
  if (const auto user = ::geteuid(), group = ::getegid(); ::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // Linux requires this before an unprivileged process may write its gid_map.
    std::ofstream("/proc/self/setgroups") << "deny";
    mapToSelf("/proc/self/uid_map", user);
    mapToSelf("/proc/self/gid_map", group);
  }
  // Private propagation keeps the new mount from reaching the parent namespace.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("small", folder.c_str(), "tmpfs", 0, "size=2m,mode=755") == 0;
}

}  // namespace Vexmoor::test
