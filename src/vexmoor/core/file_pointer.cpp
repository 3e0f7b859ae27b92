/*
 * Reports sizes and positions with -1 for failure, and cuts views out of an existing `FileMapping`
 * without mapping anything itself. Every `MapViewOfFile` overload ends in the one that takes an
 * `Access`, which checks the range and the rights. The overloads for arbitrary offsets first round
 * down to the granularity and lengthen the request to match. A refused view leaves through
 * `ThrowNoView`, which also sets the last error.
 */
#include "vexmoor/core/file_pointer.h"

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/format.h"

namespace Vexmoor {
namespace {

constexpr std::int64_t kFailed = -1;
constexpr auto kNoSystemError = static_cast<DWORD>(-1);

[[noreturn]] void ThrowNoView(const FileMapping* mapping, std::int64_t offset, std::size_t bytes,
                              DWORD error) {
  SetLastError(error);
  throw CFileException(
      CFileException::genericException, error,
      Format(u"CFilePointer::MapViewOfFile resulted in a null pointer, handle = 0x%x, "
             u"offset = %I64d, number of bytes = %d, GetLastError() = %d\r\n",
             reinterpret_cast<std::uintptr_t>(mapping), offset, bytes, error));
}

}  // namespace

std::int64_t CFilePointer::GetTheFileSize(const File* file) {
  try {
    return file ? static_cast<std::int64_t>(file->Size()) : kFailed;
  } catch (const CFileException&) {
    return kFailed;
  }
}

std::int64_t CFilePointer::GetCurrentFileLocation(const File* file) {
  return file && file->IsOpen() ? file->SignedPosition() : kFailed;
}

std::int64_t CFilePointer::SetTheFilePointer(File* file, std::int64_t distance, MoveMethod from) {
  // The current position doubles as the test for a null or closed file and as the base for
  // `Current`, which therefore needs no branch below.
  std::int64_t base = GetCurrentFileLocation(file);
  if (base < 0) return kFailed;
  if (from == MoveMethod::Begin) base = 0;
  if (from == MoveMethod::End) base = GetTheFileSize(file);
  // `base` is not negative here, so only a positive distance can overflow the sum.
  if (base < 0 || distance > INT64_MAX - base) return kFailed;
  try {
    file->Seek(base + distance);
    return base + distance;
  } catch (const CFileException&) {
    return kFailed;
  }
}

void CFilePointer::GoToStartOfFile(File* file, std::int64_t position) {
  if (position < 0) {
    throw CFileException(CFileException::badSeek, kNoSystemError,
                         u"Illegal seek position.  Cannot be negative.");
  }
  // A move that fails, because earlier bytes cannot be written, must not pass for done.
  if (file) file->Seek(position);
}

std::int64_t CFilePointer::CalculateGranularStartOffset(std::int64_t offset, std::int64_t& start) {
  // An offset of 70,000 gives a start of 65,536 and a rest of 4,464.
  start = offset / kGranularity * kGranularity;
  return offset - start;
}

ByteView CFilePointer::MapViewOfFile(const FileMapping* mapping, FileMapping::Access access,
                                     std::int64_t offset, std::size_t bytes) {
  if (!mapping) ThrowNoView(mapping, offset, bytes, SystemError::kInvalidHandle);
  if (offset < 0 || offset % kGranularity != 0) {
    ThrowNoView(mapping, offset, bytes, SystemError::kInvalidParameter);
  }
  const ByteView all = mapping->View();
  const auto start = static_cast<std::size_t>(offset);
  const bool isAllowed = access == FileMapping::Access::Read || mapping->IsWritable();
  // Compared by subtraction, because `start + bytes` could wrap. A start at the very end is
  // refused even for 0 bytes, so a returned view is never empty.
  if (!isAllowed || start >= all.size() || bytes > all.size() - start) {
    ThrowNoView(mapping, offset, bytes, SystemError::kAccessDenied);
  }
  return all.subspan(start, bytes > 0 ? bytes : all.size() - start);
}

ByteView CFilePointer::MapViewOfFile(const FileMapping* mapping, int readOnly, std::int64_t offset,
                                     std::size_t bytes) {
  const auto access = readOnly ? FileMapping::Access::Read : FileMapping::Access::ReadWrite;
  return MapViewOfFile(mapping, access, offset, bytes);
}

ByteView CFilePointer::MapViewOfFile(std::int64_t offset, const FileMapping* mapping, int readOnly,
                                     std::size_t bytes, std::int64_t& delta) {
  std::int64_t start = 0;
  return MapViewOfFile(offset, mapping, readOnly, bytes, delta, start);
}

ByteView CFilePointer::MapViewOfFile(std::int64_t offset, const FileMapping* mapping, int readOnly,
                                     std::size_t bytes, std::int64_t& delta, std::int64_t& start) {
  delta = CalculateGranularStartOffset(offset, start);
  // Rounding goes toward zero, so an offset of -5 gives a start of 0, which the granularity test
  // would accept. The original offset has to be checked here.
  if (offset < 0 || bytes > INT64_MAX) {
    ThrowNoView(mapping, offset, bytes, SystemError::kInvalidParameter);
  }
  // 100 bytes at 70,000 become 4,564 bytes at 65,536. A 0 must stay 0, as adding `delta` would
  // turn "all the rest" into a short view.
  return MapViewOfFile(mapping, readOnly, start,
                       bytes > 0 ? bytes + static_cast<std::size_t>(delta) : 0);
}

ByteView CFilePointer::MapViewOfFile(std::int64_t offset, const FileMapping* mapping, int readOnly,
                                     std::size_t bytes, std::int64_t fileSize, std::int64_t& delta,
                                     std::int64_t& start) {
  // `offset` is tested against `fileSize` first; otherwise the difference could be negative and
  // the cast would make it huge.
  const bool fits =
      offset >= 0 && offset <= fileSize && bytes <= static_cast<std::size_t>(fileSize - offset);
  return MapViewOfFile(offset, mapping, readOnly, fits ? bytes : 0, delta, start);
}

}  // namespace Vexmoor
