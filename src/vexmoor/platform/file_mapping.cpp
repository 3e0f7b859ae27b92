/*
 * Maps part or all of a file into memory and hands out a view of it. The public ways in all reach
 * one private constructor, which maps whole pages in `m_pages` and narrows them to the requested
 * bytes in `m_view`. Growing mappings cover more addresses than the file has bytes, so the
 * `Extend` methods can lengthen the view without moving it. Mappings for writing reserve disk
 * space before the view covers it.
 */
#include "vexmoor/platform/file_mapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "vexmoor/platform/exception.h"

namespace Vexmoor {
namespace {

std::uint64_t PageSize() {
  static const auto kPageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  return kPageSize;
}

std::uint64_t HeadroomFor(std::uint64_t size) {
  constexpr std::uint64_t kLeastHeadroom = 1 << 20;
  // A 4 MiB file gets 3 MiB to grow into, and an empty one still gets 1 MiB.
  return size / 2 + kLeastHeadroom;
}

}  // namespace

FileMapping::FileMapping(const File& file) : FileMapping(file, 0, file.Size()) {}

FileMapping::FileMapping(const File& file, std::uint64_t offset, std::uint64_t size)
    : FileMapping(file, offset, size, Access::Read) {}

FileMapping FileMapping::ForWriting(File& file, std::uint64_t offset, std::uint64_t size) {
  file.Reserve(offset + size);
  return {file, offset, size, Access::ReadWrite};
}

FileMapping FileMapping::Growing(const File& file) {
  const std::uint64_t size = file.Size();
  return {file, 0, size, Access::Read, HeadroomFor(size)};
}

FileMapping FileMapping::GrowingForWriting(File& file, std::uint64_t size) {
  file.Reserve(size);
  return {file, 0, size, Access::ReadWrite, HeadroomFor(size)};
}

bool FileMapping::ExtendForWriting(File& file, std::uint64_t size) {
  if (!IsWritable() || size > m_pages.size()) return false;
  file.Reserve(size);
#ifdef MADV_POPULATE_WRITE
  // One call in place of a fault for every page. It is only advice, which older kernels refuse.
  const std::uint64_t from = std::min(m_view.size(), size) / PageSize() * PageSize();
  ::madvise(m_pages.data() + from, size - from, MADV_POPULATE_WRITE);
#endif
  // Growing mappings start at file offset 0, so the view begins with the first page and only its
  // length changes.
  m_view = m_pages.first(size);
  return true;
}

bool FileMapping::Extend(const File& file) {
  // A mapping shows only what the system has, while `Size` also counts buffered bytes.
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
  // Subtracting, where `offset + size` could wrap around, keeps a huge `size` from passing.
  if (offset > fileSize || size > fileSize - offset) ThrowCorrupt("a view runs past the end");
  // `mmap` rejects a length of 0.
  if (size + headroom == 0) return;

  // `mmap` needs an offset on a page boundary. With 4096-byte pages, offset 10000 gives a lead of
  // 1808: the mapping starts at 8192 and the view 1808 bytes into it.
  const std::uint64_t lead = offset % PageSize();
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
