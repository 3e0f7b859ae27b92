// What the library throws. Everything is thrown by value and derives from std::exception; a
// caller's own mistakes are std::invalid_argument.
#pragma once

#include <stdexcept>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/error.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// A fault of a file or of the system.
class CException : public std::runtime_error {
 public:
  CException(DWORD error, const CString& message);

  /// A `SystemError`, or for `COleException` the storage status.
  DWORD Error() const { return m_error; }

 private:
  DWORD m_error;
};

/// A file could not be opened, read, written or mapped.
class CFileException : public CException {
 public:
  enum Cause : int {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    diskFull = 13,
    endOfFile = 14,
  };

  CFileException(Cause cause, DWORD error, const CString& fileName);

  Cause m_cause;
  /// The file's path or, where no path is at fault, a sentence about what went wrong.
  CString m_strFileName;
};

/// Stored bytes cannot be what they claim. A document reports this as error 1501.
class CCorruptFileException : public CFileException {
 public:
  explicit CCorruptFileException(const CString& reason);
};

/// An operation on a compound storage or stream failed.
class COleException : public CException {
 public:
  explicit COleException(HRESULT status);

  HRESULT m_sc;
};

/// A request for memory was refused before it was tried.
class CMemoryException : public CException {
 public:
  CMemoryException();
};

/// Makes `error` the thread's last error and throws the `CFileException` that suits it.
[[noreturn]] void ThrowFileError(DWORD error, const CString& fileName = {});

/// Throws `CCorruptFileException`; `reason` tells a developer what did not add up.
[[noreturn]] void ThrowCorrupt(const char* reason);

/// Throws `COleException` when `status` is a failure.
inline void ThrowIfFailed(HRESULT status) {
  if (status < 0) throw COleException(status);
}

/// The error value that stands for `fault` where a failure is reported as a number; never 0.
DWORD ErrorOf(const std::exception& fault);

/// The `size` bytes at `offset`; throws `CCorruptFileException` when `view` lacks them.
inline ByteView Slice(ByteView view, std::uint64_t offset, std::uint64_t size) {
  if (offset > view.size() || size > view.size() - offset) ThrowCorrupt("data run past the end");
  return view.subspan(offset, size);
}

/// The value stored at `offset`; throws `CCorruptFileException` when `view` lacks it.
template <PlainData T>
T LoadAt(ByteView view, std::uint64_t offset) {
  return LoadUnaligned<T>(Slice(view, offset, sizeof(T)).data());
}

}  // namespace Vexmoor
