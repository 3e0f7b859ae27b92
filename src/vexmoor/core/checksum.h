// The checksum in a document's header: Adler-32, but started from 0.
#pragma once

#include <cstdint>

#include "vexmoor/core/file_header.h"

namespace Vexmoor {

class File;
class IStorage;

namespace detail {

/// Earlier revisions have no checksum.
inline constexpr WORD kFirstChecksumRevision = 50;
/// From this revision on, the checksum of a flat file ends at `kChecksumLimit`.
inline constexpr WORD kLimitedChecksumRevision = 57;
inline constexpr std::uint64_t kChecksumLimit = 0xA00000;

/// Continues `checksum` over `bytes`.
DWORD UpdateChecksum(DWORD checksum, ByteView bytes);

/// Continues `checksum` over the content of a stream. Throws when it cannot be read.
DWORD UpdateChecksum(DWORD checksum, IStorage& storage, const CString& streamName);

/// The checksum of the flat document that opens with `header`, whatever the file holds there.
DWORD ChecksumOf(const file_header& header, const File& file);

/// The checksum of a compound document: its header, then the names and streams of the root and of
/// the storages directly below it. Throws when one of those streams cannot be read.
DWORD ChecksumOf(const file_header& header, IStorage& root);

}  // namespace detail
}  // namespace Vexmoor
