#include "vexmoor/core/map_file_window.h"

#include <algorithm>

#include "vexmoor/core/file_pointer.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor {

CMapFileWindow::CMapFileWindow(const File* file, std::int64_t start, std::int64_t fileSize,
                               bool readOnly)
    : m_readOnly(readOnly) {
  Initialize(file, start, fileSize);
}

ByteView CMapFileWindow::Initialize(const File* file, std::int64_t start, std::int64_t fileSize) {
  if (!file) ThrowFileError(SystemError::kInvalidHandle);
  const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(fileSize, 0));
  auto mapping = std::make_shared<FileMapping>(*file, 0, std::min(size, file->Size()));
  m_view = {};
  m_file = mapping->View();
  m_mapping = std::move(mapping);
  MapWindow(start, kWindowSize);
  return m_view;
}

bool CMapFileWindow::IsOutsideWindow(std::int64_t offset, std::int64_t length) const {
  return offset < m_start || length > WindowEnd() - offset;
}

void CMapFileWindow::MapWindow(std::int64_t offset, std::int64_t length) {
  std::int64_t delta = 0;
  std::int64_t start = 0;
  m_view = CFilePointer::MapViewOfFile(offset, m_mapping.get(), 1, static_cast<std::size_t>(length),
                                       std::ssize(m_file), delta, start);
  m_start = start;
}

void CMapFileWindow::EnsureWindow(std::int64_t offset, std::int64_t length) {
  if (IsOutsideWindow(offset, length)) MapWindow(offset, std::max(length, kWindowSize));
}

}  // namespace Vexmoor
