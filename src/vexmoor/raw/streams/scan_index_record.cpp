/*
 * Brings index records of older revisions to the current layout, either as a whole array cut from
 * stored bytes or one at a time through an archive. Both record classes share the two templates
 * here, which leave the conversion itself to the record's own Load.
 */
#include "vexmoor/raw/streams/scan_index_record.h"

#include <memory>

namespace Vexmoor {
namespace {

template <class Record>
Record* Widened(ByteView stored, int count, WORD revision) {
  const auto size = static_cast<std::size_t>(Record::StoredSize(revision));
  if (count < 1 || size == sizeof(Record)) return nullptr;
  const auto total = static_cast<std::size_t>(count);
  const ByteView all = Slice(stored, 0, total * size);
  auto records = std::make_unique<Record[]>(total);
  // Stored records lie StoredSize bytes apart, not sizeof(Record), so record 2 begins at 2 * size.
  for (std::size_t i = 0; i < total; ++i)
    records[i] = Record::Load(all.subspan(i * size), revision);
  return records.release();
}

template <class Record>
void TransferIndexRecord(Archive& ar, Record& record) {
  // Writing puts out the whole current record; only reading has to deal with older layouts.
  if (!ar.Reading()) return ar.Block(record);
  Record stored;
  // Only as many bytes as the revision stored are read, into the front of a full-sized record.
  // Reading sizeof(Record) would run into whatever follows a shorter one.
  ar.Bytes(
      MutableBytesOf(stored).first(static_cast<std::size_t>(Record::StoredSize(ar.Revision()))));
  record = Record::Load(BytesOf(stored), ar.Revision());
}

}  // namespace

// Assigning a fresh object brings back the member initializers, including the -1 in three fields
// of m_block.
int CScanIndex::OnCreate() {
  *this = {};
  return 1;
}

_kv_scan_index* CScanIndex::UpdateToPost64BitFileSizeAllowanceVersion(ByteView stored, int count,
                                                                      WORD revision) {
  return Widened<_kv_scan_index>(stored, count, revision);
}

void CScanIndex::Transfer(Archive& ar) { TransferIndexRecord(ar, m_block); }

int CUVScanIndex::OnCreate() {
  *this = {};
  return 1;
}

_kv_uv_scan_index* CUVScanIndex::UpdateToPost64BitFileSizeAllowanceVersion(ByteView stored,
                                                                           int count,
                                                                           WORD revision) {
  return Widened<_kv_uv_scan_index>(stored, count, revision);
}

void CUVScanIndex::Transfer(Archive& ar) { TransferIndexRecord(ar, m_block); }

}  // namespace Vexmoor
