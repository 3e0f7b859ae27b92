/*
 * Copies the stored prefix of an index record over a zeroed one, then fills in the fields that the
 * file's revision lacks.
 */
#include "vexmoor/packets/scan_index.h"

#include <algorithm>

#include "vexmoor/platform/exception.h"

namespace Vexmoor {
namespace {

template <class Record>
Record LoadIndexRecord(ByteView stored, int revision) {
  Record record;
  std::ranges::copy(Slice(stored, 0, Record::StoredSize(revision)), MutableBytesOf(record).data());
  // The 32-bit offset is unsigned, so widening keeps offsets of 2 GiB and more positive.
  if (revision < 64) record.DataOffset = record.DataOffset32;
  return record;
}

}  // namespace

_kv_scan_index _kv_scan_index::Load(ByteView stored, int revision) {
  auto record = LoadIndexRecord<_kv_scan_index>(stored, revision);
  if (revision < 65) record.CycleNumber = -1;
  return record;
}

_kv_uv_scan_index _kv_uv_scan_index::Load(ByteView stored, int revision) {
  return LoadIndexRecord<_kv_uv_scan_index>(stored, revision);
}

}  // namespace Vexmoor
