#include "support/faults.h"

#include <csignal>
#include <stdexcept>

namespace Vexmoor::test {
namespace {

FaultInjector* g_injector = nullptr;

}  // namespace

FaultInjector::FaultInjector(Fault fault) : m_fault(fault) {
  if (g_injector) throw std::logic_error("Faults are being injected already.");
  g_injector = this;
  detail::SetFaultHook(OnOperation);
}

FaultInjector::~FaultInjector() {
  detail::SetFaultHook(nullptr);
  g_injector = nullptr;
}

int FaultInjector::OnOperation(DiskOperation operation, const std::filesystem::path&) {
  const Fault& fault = g_injector->m_fault;
  if (fault.only && operation != *fault.only) return 0;
  const int step = ++g_injector->m_steps;
  if (!g_injector->Struck() || (step > fault.step && fault.effect == Fault::FailOnce)) return 0;
  if (fault.effect == Fault::Kill) std::raise(SIGKILL);
  return fault.error;
}

}  // namespace Vexmoor::test
