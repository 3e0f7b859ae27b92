// The streams that hold an index record for each scan of a device.
#pragma once

#include <vector>

#include "vexmoor/packets/scan_index.h"
#include "vexmoor/raw/streams/record_stream.h"

namespace Vexmoor {

/// Index records of any revision, brought to the current layout one by one as they are read.
///
/// To bind a view, call `OnConvert`, set `NumElements`, and call `TransferToPost64Bits`.
template <class Record>
class ScanIndexStream : public FixedRecordStream<Record> {
 public:
  /// Settles that a view's records are of `revision`, and throws `CCorruptFileException` unless
  /// all that are counted are there.
  void TransferToPost64Bits(WORD revision) {
    if (!this->LiveFile()) StoredAt(revision);
    this->AllRecords();
  }

  int NumScanIndexes() const { return this->NumElements(); }

  /// A copy of record `index`, from 0. Throws `std::invalid_argument` when there is none.
  Record operator[](int index) const {
    const ByteView stored = this->Existing(index);
    if (stored.size() == sizeof(Record)) return LoadUnaligned<Record>(stored.data());
    return Record::Load(stored, m_storedRevision);
  }

 protected:
  using FixedRecordStream<Record>::FixedRecordStream;

 private:
  std::int64_t Load(bool resume) override {
    if (!this->LiveFile()) StoredAt(this->Revision());
    return FixedRecordStream<Record>::Load(resume);
  }
  void StoredAt(WORD revision) {
    m_storedRevision = revision;
    this->Size(Record::StoredSize(revision));
  }

  WORD m_storedRevision = kCurrentRevision;
};

/// The index of an MS device.
class CScanHeader : public ScanIndexStream<_kv_scan_index> {
 public:
  CScanHeader(const CString& mapPrefix, int readOnly);

  /// Appends a copy; returns 0 on failure.
  int put_spectrum(const _kv_scan_index* record);

  /// With `RandomOrder`, the records' indices by rising start time, equal times in the order of
  /// their arrival. Without, empty.
  std::vector<int> SaveOrder() const;

  /// Writes the records at the file's position; with `RandomOrder`, in `SaveOrder` and numbered
  /// anew from 1. The stream itself stays as its followers know it.
  int OnSave(File* file);
};

/// The index of a UV-like or status device.
class CUVScanHeader : public ScanIndexStream<_kv_uv_scan_index> {
 public:
  CUVScanHeader(const CString& mapPrefix, int readOnly);

  /// Appends a copy; returns 0 on failure.
  int put_uvindex(const _kv_uv_scan_index* record);

  /// All `count` records, which the caller frees with `delete[]`.
  _kv_uv_scan_index* GetScanIndexes(int& count) const;
};

}  // namespace Vexmoor
