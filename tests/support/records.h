// Records to and from hand-built bytes.
#pragma once

#include <gtest/gtest.h>

#include "support/bytes.h"
#include "vexmoor/core/record.h"

namespace Vexmoor::test {

/// What `record` writes to a flat file.
inline Bytes Saved(const CQDObject& record) {
  std::vector<std::byte> bytes;
  Archive ar = Archive::Writer(bytes);
  WriteRecord(ar, record);
  return Bytes(bytes);
}

/// A new record read from `bytes`, all of which it must consume.
template <class Record>
Record Loaded(const Bytes& bytes, WORD revision = kCurrentRevision) {
  Record record;
  EXPECT_EQ(record.OnConvert(bytes.View(), 0, 1, revision), static_cast<int>(bytes.size()))
      << "bytes consumed at revision " << revision;
  return record;
}

}  // namespace Vexmoor::test
