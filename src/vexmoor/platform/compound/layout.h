// The stored form of a compound file.
//
// After the header the file is a row of equal sectors. The allocation table (FAT) gives for each
// sector the next one of its chain; the header and the chain of DIFAT sectors list the sectors that
// hold the FAT. Short streams lie in 64-byte mini sectors inside the root's own stream, chained by
// a second table. The directory is an array of entries, in which the children of each storage form
// a red-black tree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vexmoor/platform/types.h"

namespace Vexmoor::detail::compound {

using Signature = std::array<BYTE, 8>;
inline constexpr Signature kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
inline constexpr WORD kLittleEndian = 0xFFFE;

inline constexpr WORD kVersion3SectorShift = 9;
inline constexpr WORD kVersion4SectorShift = 12;
inline constexpr WORD kMiniSectorShift = 6;
inline constexpr std::size_t kMiniSectorSize = std::size_t{1} << kMiniSectorShift;
/// Streams shorter than this lie in mini sectors.
inline constexpr DWORD kMiniStreamCutoff = 4096;
/// Version 3, which is the one written, ends where other programs place their locks.
inline constexpr std::uint64_t kMaxFileSize = 0x7FFFFE00;

// What an allocation table holds in place of a next sector.
inline constexpr DWORD kDifatSector = 0xFFFFFFFC;
inline constexpr DWORD kFatSector = 0xFFFFFFFD;
inline constexpr DWORD kEndOfChain = 0xFFFFFFFE;
inline constexpr DWORD kFreeSector = 0xFFFFFFFF;

inline constexpr DWORD kNoEntry = 0xFFFFFFFF;
inline constexpr int kMaxNameLength = 31;
inline constexpr std::size_t kFatSectorsInHeader = 109;

struct Header {
  Signature signature = kSignature;
  std::array<BYTE, 16> classId{};
  WORD minorVersion = 0x3E;
  WORD majorVersion = 3;
  WORD byteOrder = kLittleEndian;
  WORD sectorShift = kVersion3SectorShift;
  WORD miniSectorShift = kMiniSectorShift;
  std::array<BYTE, 6> reserved{};
  /// Always 0 in version 3.
  DWORD directorySectorCount = 0;
  DWORD fatSectorCount = 0;
  DWORD firstDirectorySector = kEndOfChain;
  DWORD transactionSignature = 0;
  DWORD miniStreamCutoff = kMiniStreamCutoff;
  DWORD firstMiniFatSector = kEndOfChain;
  DWORD miniFatSectorCount = 0;
  DWORD firstDifatSector = kEndOfChain;
  DWORD difatSectorCount = 0;
  std::array<DWORD, kFatSectorsInHeader> fatSectors{};
};
static_assert(sizeof(Header) == 512);
static_assert(offsetof(Header, fatSectorCount) == 44 && offsetof(Header, fatSectors) == 76);

enum class EntryType : BYTE { Unused = 0, Storage = 1, Stream = 2, Root = 5 };
enum class Colour : BYTE { Red = 0, Black = 1 };

/// The class, state bits and times of an element, which are kept for the programs that set them.
using Attributes = std::array<BYTE, 36>;

struct Entry {
  std::array<char16_t, kMaxNameLength + 1> name{};
  /// With the terminator.
  WORD nameBytes = 0;
  EntryType type = EntryType::Unused;
  Colour colour = Colour::Red;
  DWORD left = kNoEntry;
  DWORD right = kNoEntry;
  DWORD child = kNoEntry;
  Attributes attributes{};
  DWORD firstSector = 0;
  std::uint64_t size = 0;
};
static_assert(sizeof(Entry) == 128);
static_assert(offsetof(Entry, left) == 68 && offsetof(Entry, firstSector) == 116);

constexpr std::uint64_t SectorsFor(std::uint64_t size, std::uint64_t sectorSize) {
  return (size + sectorSize - 1) / sectorSize;
}

}  // namespace Vexmoor::detail::compound
