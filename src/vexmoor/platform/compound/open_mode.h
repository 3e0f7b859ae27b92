#pragma once

#include "vexmoor/platform/storage.h"

namespace Vexmoor::detail::compound {

/// The meaning of the `STGM_` flags.
struct OpenMode {
  DWORD flags = 0;

  DWORD Access() const { return flags & 0x3; }
  DWORD Sharing() const { return flags & 0x70; }

  bool IsValid() const {
    return Access() <= STGM_READWRITE && Sharing() <= STGM_SHARE_DENY_NONE &&
           (flags & ~STGM_CREATE) == (Access() | Sharing());
  }
  bool Reads() const { return Access() != STGM_WRITE; }
  bool Writes() const { return Access() != STGM_READ; }
  bool Replaces() const { return (flags & STGM_CREATE) != 0; }
  bool DeniesReading() const {
    return Sharing() == STGM_SHARE_EXCLUSIVE || Sharing() == STGM_SHARE_DENY_READ;
  }
  /// A writer always does: of two that each replace the file, one would lose its changes.
  bool DeniesWriting() const {
    return Sharing() == STGM_SHARE_EXCLUSIVE || Sharing() == STGM_SHARE_DENY_WRITE || Writes();
  }
};

}  // namespace Vexmoor::detail::compound
