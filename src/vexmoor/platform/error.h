// System errors in the data system's numbering, and each thread's last one.
#pragma once

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// The values that `GetLastError` and a document's `GetErrorCode` report for system failures.
namespace SystemError {
inline constexpr DWORD kNone = 0;
inline constexpr DWORD kInvalidFunction = 1;
inline constexpr DWORD kFileNotFound = 2;
inline constexpr DWORD kPathNotFound = 3;
inline constexpr DWORD kTooManyOpenFiles = 4;
inline constexpr DWORD kAccessDenied = 5;
inline constexpr DWORD kInvalidHandle = 6;
inline constexpr DWORD kNotEnoughMemory = 8;
inline constexpr DWORD kInvalidData = 13;
inline constexpr DWORD kWriteProtect = 19;
inline constexpr DWORD kGeneralFailure = 31;
inline constexpr DWORD kSharingViolation = 32;
inline constexpr DWORD kEndOfFile = 38;
inline constexpr DWORD kFileExists = 80;
inline constexpr DWORD kInvalidParameter = 87;
inline constexpr DWORD kDiskFull = 112;
inline constexpr DWORD kNegativeSeek = 131;
inline constexpr DWORD kNameTooLong = 206;
inline constexpr DWORD kFileTooLarge = 223;
inline constexpr DWORD kDeviceError = 1117;
}  // namespace SystemError

/// The calling thread's last failure. A call that succeeds leaves it alone.
DWORD GetLastError();
void SetLastError(DWORD error);

/// A sentence about `error` that ends in ".\r\n", or the empty text for an unknown value.
CString SystemErrorText(DWORD error);

namespace detail {
/// Translates an `errno` value; those without a counterpart are a general failure.
DWORD ErrorFromErrno(int value);
}  // namespace detail

}  // namespace Vexmoor
