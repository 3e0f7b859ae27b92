// Documents built by hand, independently of the library's own header and checksum.
#pragma once

#include "support/bytes.h"

namespace Vexmoor::test {

inline constexpr std::size_t kHeaderBytes = 1356;
inline constexpr std::size_t kChecksumOffset = 148;

/// A header with checksum 0, made by "creator" and last changed by "changer" at noon on 1 January
/// 2000. Followed by content it is a valid flat or embedded document.
Bytes HeaderBytes(WORD fileType, WORD revision = 66);

/// zlib's Adler-32, continued from `checksum`.
DWORD Adler32(ByteView bytes, DWORD checksum = 0);

/// The flat `document` with the checksum that its revision calls for.
Bytes WithChecksum(Bytes document);

/// Writes a flat document with its checksum into the test's world and returns its path.
CString WriteDocument(std::string_view name, WORD fileType, WORD revision, const Bytes& content);

/// What follows the header in the flat document at `path`.
Bytes ContentOf(const CString& path);

}  // namespace Vexmoor::test
