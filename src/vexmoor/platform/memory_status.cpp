/*
 * Estimates how much memory and swap is left by reading /proc/meminfo once and dividing the free
 * amounts by the totals. An amount that cannot be found counts as 0.
 */
#include "vexmoor/platform/memory_status.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "vexmoor/platform/descriptor.h"

namespace Vexmoor {
namespace {

double Kilobytes(std::string_view report, std::string_view label) {
  // A missing label makes `find` return `npos`, from where no digit is found either, so the result
  // is 0.
  const std::size_t digits = report.find_first_of("0123456789", report.find(label));
  if (digits == std::string_view::npos) return 0;
  std::uint64_t value = 0;
  std::from_chars(report.data() + digits, report.data() + report.size(), value);
  return static_cast<double>(value);
}

}  // namespace

double FreeMemoryShare() {
  const detail::Descriptor file(::open("/proc/meminfo", O_RDONLY | O_CLOEXEC));
  std::array<char, 1024> buffer{};
  const ssize_t size = file ? ::read(file.Get(), buffer.data(), buffer.size()) : 0;
  const std::string_view report(buffer.data(), size > 0 ? static_cast<std::size_t>(size) : 0);
  const double total = Kilobytes(report, "MemTotal:") + Kilobytes(report, "SwapTotal:");
  const double free = Kilobytes(report, "MemAvailable:") + Kilobytes(report, "SwapFree:");
  // With totals of 16000000 and 4000000 and free amounts of 9000000 and 1000000 this gives 0.5.
  return total > 0 && free > 0 ? free / total : 1;
}

}  // namespace Vexmoor
