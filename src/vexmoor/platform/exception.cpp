/*
 * Builds the exceptions that carry a system error value, and reduces a caught exception to such a
 * value again. `ThrowFileError` records the error for the thread, then picks a cause with
 * `CauseOf` and a message with `Describe`. `ErrorOf` goes the other way, for places that report a
 * failure as a number.
 */
#include "vexmoor/platform/exception.h"

#include <new>

namespace Vexmoor {
namespace {

CString Describe(DWORD error, const CString& subject) {
  // Trimming drops the line end that `SystemErrorText` appends. The subject "a.dat" with error 2
  // gives "a.dat: The file was not found."; when either part is empty, the separator is left out.
  CString text = SystemErrorText(error).TrimRight();
  return subject.IsEmpty() || text.IsEmpty() ? subject + text : subject + u": " + text;
}

CFileException::Cause CauseOf(DWORD error) {
  switch (error) {
    case SystemError::kFileNotFound: return CFileException::fileNotFound;
    case SystemError::kPathNotFound:
    case SystemError::kNameTooLong: return CFileException::badPath;
    case SystemError::kTooManyOpenFiles: return CFileException::tooManyOpenFiles;
    case SystemError::kAccessDenied:
    case SystemError::kWriteProtect: return CFileException::accessDenied;
    case SystemError::kInvalidHandle: return CFileException::invalidFile;
    case SystemError::kNegativeSeek: return CFileException::badSeek;
    case SystemError::kDeviceError: return CFileException::hardIO;
    case SystemError::kSharingViolation: return CFileException::sharingViolation;
    case SystemError::kDiskFull: return CFileException::diskFull;
    case SystemError::kEndOfFile: return CFileException::endOfFile;
    // Several errors share this cause, `kFileExists` and `kFileTooLarge` among them; `Error()`
    // still tells them apart.
    default: return CFileException::genericException;
  }
}

}  // namespace

CException::CException(DWORD error, const CString& message)
    : std::runtime_error(message.ToUtf8()), m_error(error) {}

CFileException::CFileException(Cause cause, DWORD error, const CString& fileName)
    : CException(error, Describe(error, fileName)), m_cause(cause), m_strFileName(fileName) {}

// The reason takes the place of the file name, so it leads the message and is what `m_strFileName`
// holds.
CCorruptFileException::CCorruptFileException(const CString& reason)
    : CFileException(invalidFile, SystemError::kInvalidData, reason) {}

COleException::COleException(HRESULT status)
    : CException(static_cast<DWORD>(status), u"A compound storage reported a failure."),
      m_sc(status) {}

CMemoryException::CMemoryException()
    : CException(SystemError::kNotEnoughMemory, Describe(SystemError::kNotEnoughMemory, {})) {}

void ThrowFileError(DWORD error, const CString& fileName) {
  SetLastError(error);
  throw CFileException(CauseOf(error), error, fileName);
}

void ThrowCorrupt(const char* reason) { throw CCorruptFileException(CString::FromUtf8(reason)); }

DWORD ErrorOf(const std::exception& fault) {
  // A `CException` that carries 0 falls through to the checks below, which keeps the result from
  // being 0.
  if (const auto* ours = dynamic_cast<const CException*>(&fault); ours && ours->Error()) {
    return ours->Error();
  }
  if (dynamic_cast<const std::bad_alloc*>(&fault)) return SystemError::kNotEnoughMemory;
  if (dynamic_cast<const std::invalid_argument*>(&fault)) return SystemError::kInvalidParameter;
  return SystemError::kGeneralFailure;
}

}  // namespace Vexmoor
