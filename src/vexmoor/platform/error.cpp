/*
 * Keeps one last-error value per thread, turns error values into sentences and translates `errno`
 * values into the same numbering. A failed system call leaves an `errno`, which `ErrorFromErrno`
 * maps to a `SystemError` value; that value can then be stored with `SetLastError` or looked up
 * with `SystemErrorText`. The stored value changes only through `SetLastError`, so it outlives
 * later successes.
 */
#include "vexmoor/platform/error.h"

#include <cerrno>

namespace Vexmoor {
namespace {

using namespace SystemError;

thread_local DWORD t_lastError = kNone;

constexpr struct {
  DWORD error;
  const char16_t* text;
} kTexts[] = {
    {kNone, u"The operation succeeded"},
    {kInvalidFunction, u"The operation is not possible here"},
    {kFileNotFound, u"The file was not found"},
    {kPathNotFound, u"The folder was not found"},
    {kTooManyOpenFiles, u"Too many files are open"},
    {kAccessDenied, u"Access is denied"},
    {kInvalidHandle, u"The file is not open"},
    {kNotEnoughMemory, u"There is not enough memory"},
    {kInvalidData, u"The data is invalid"},
    {kWriteProtect, u"The disk is write-protected"},
    {kGeneralFailure, u"The system could not complete the operation"},
    {kSharingViolation, u"The file is in use"},
    {kEndOfFile, u"The file ended early"},
    {kFileExists, u"The file already exists"},
    {kInvalidParameter, u"An argument is invalid"},
    {kDiskFull, u"There is not enough space on the disk"},
    {kNegativeSeek, u"A position lies before the start of the file"},
    {kNameTooLong, u"The file name is too long"},
    {kFileTooLarge, u"The file is too large"},
    {kDeviceError, u"The disk reported an error"},
};

}  // namespace

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD error) { t_lastError = error; }

CString SystemErrorText(DWORD error) {
  // Entries are stored without their ending, which is added here: 112 gives "There is not enough
  // space on the disk" plus a full stop and line end. A value missing from the table runs off the
  // loop and yields the empty text.
  for (const auto& entry : kTexts) {
    if (entry.error == error) return CString(entry.text) + u".\r\n";
  }
  return {};
}

DWORD detail::ErrorFromErrno(int value) {
  switch (value) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ELOOP: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR: return kAccessDenied;
    case EBADF: return kInvalidHandle;
    case ENOMEM: return kNotEnoughMemory;
    case EROFS: return kWriteProtect;
    case EBUSY:
    case ETXTBSY:
    // On Linux this has the same value as `EAGAIN`, so a separate case for that name would not
    // compile.
    case EWOULDBLOCK: return kSharingViolation;
    case EEXIST: return kFileExists;
    case EINVAL: return kInvalidParameter;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case ENAMETOOLONG: return kNameTooLong;
    case EFBIG:
    case EOVERFLOW: return kFileTooLarge;
    case EIO: return kDeviceError;
    // An `errno` of 0 lands here too and becomes a failure, so translate only after a call has
    // failed.
    default: return kGeneralFailure;
  }
}

}  // namespace Vexmoor
