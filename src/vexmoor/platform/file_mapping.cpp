#include "vexmoor/platform/file_mapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include "vexmoor/platform/exception.h"

namespace Vexmoor {

FileMapping::FileMapping(const File& file) : FileMapping(file, 0, file.Size()) {}

FileMapping::FileMapping(const File& file, std::uint64_t offset, std::uint64_t size)
    : FileMapping(file, offset, size, Access::Read) {}

FileMapping FileMapping::ForWriting(File& file, std::uint64_t offset, std::uint64_t size) {
  file.Reserve(offset + size);
  return {file, offset, size, Access::ReadWrite};
}

FileMapping FileMapping::Growing(const File& file) {
  constexpr std::uint64_t kLeastHeadroom = 1 << 20;
  const std::uint64_t size = file.Size();
  return {file, 0, size, Access::Read, size / 2 + kLeastHeadroom};
}

bool FileMapping::Extend(const File& file) {
  file.Flush();
  const std::uint64_t size = file.Size();
  if (size > m_pages.size()) return false;
  m_view = m_pages.first(size);
  return true;
}

FileMapping::FileMapping(const File& file, std::uint64_t offset, std::uint64_t size, Access access,
                         std::uint64_t headroom)
    : m_access(access) {
  file.Flush();
  const std::uint64_t fileSize = file.Size();
  if (offset > fileSize || size > fileSize - offset) ThrowCorrupt("a view runs past the end");
  if (size + headroom == 0) return;

  static const auto kPageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  const std::uint64_t lead = offset % kPageSize;
  const std::uint64_t length = lead + size + headroom;
  void* pages = ::mmap(nullptr, length, IsWritable() ? PROT_READ | PROT_WRITE : PROT_READ,
                       MAP_SHARED, file.NativeHandle(), static_cast<off_t>(offset - lead));
  if (pages == MAP_FAILED) detail::ThrowErrno(errno, file.Path());
  m_pages = {static_cast<std::byte*>(pages), length};
  m_view = m_pages.subspan(lead, size);
}

FileMapping::~FileMapping() {
  if (!m_pages.empty()) ::munmap(m_pages.data(), m_pages.size());
}

MutableByteView FileMapping::MutableView() const {
  if (!IsWritable()) ThrowFileError(SystemError::kAccessDenied);
  return m_view;
}

void FileMapping::Swap(FileMapping& other) noexcept {
  std::swap(m_pages, other.m_pages);
  std::swap(m_view, other.m_view);
  std::swap(m_access, other.m_access);
}

}  // namespace Vexmoor
