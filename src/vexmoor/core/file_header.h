// The 1,356 bytes that open every document, and the kinds of document.
#pragma once

#include <cstddef>

#include "vexmoor/core/user_stamp.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// The values of a header's file type.
namespace DocumentType {
inline constexpr WORD kInstrumentMethod = 1;
inline constexpr WORD kSequence = 2;
inline constexpr WORD kProcessingMethod = 4;
inline constexpr WORD kRaw = 8;
inline constexpr WORD kTuneMethod = 16;
inline constexpr WORD kResults = 32;
inline constexpr WORD kQuantitation = 64;
inline constexpr WORD kCalibration = 128;
inline constexpr WORD kMethodStorage = 256;
inline constexpr WORD kQuantitationBrackets = 512;
/// Set in the type of every layout.
inline constexpr WORD kLayoutBit = 0x1000;
/// Never stored: a reader that accepts every document asks for this.
inline constexpr WORD kAny = 0x8000;
}  // namespace DocumentType

struct file_header {
  static constexpr WORD kIdentifier = 0xA101;
  static constexpr char16_t kSignature[] = u"Meridane";

  WORD id = 0;
  char16_t signature[16]{};
  WORD fileType = 0;
  WORD revision = 0;
  WORD padding = 0;
  user_stamp created;
  DWORD checksum = 0;  ///< 0 in a live raw file and in an embedded document
  user_stamp changed;
  WORD timesEdited = 0;
  WORD timesCalibrated = 0;
  BYTE reserved[64]{};
  char16_t description[512]{};
  BYTE reservedAtEnd[4]{};
};
static_assert(sizeof(file_header) == 1356);
static_assert(offsetof(file_header, created) == 40 && offsetof(file_header, checksum) == 148);
static_assert(offsetof(file_header, timesEdited) == 260);
static_assert(offsetof(file_header, description) == 328);

inline constexpr int kHeaderSize = sizeof(file_header);

/// The stream of a compound document that holds its header.
inline constexpr char16_t kHeaderStream[] = u"ZTR Header";

}  // namespace Vexmoor
