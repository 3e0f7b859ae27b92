// The two plain shapes of a device's streams. `CSharedStream` tells how every stream lives.
#pragma once

#include <algorithm>
#include <stdexcept>

#include "vexmoor/core/file_map.h"

namespace Vexmoor {

/// A stream that holds one record, which its writer may replace. `OnConvert` returns the bytes that
/// the record takes. A copy holds the same record and is bound to nothing.
template <class Record>
class SingleRecordStream : public CFileMap {
 public:
  SingleRecordStream(const SingleRecordStream& other)
      : SingleRecordStream(other.MapPrefix(), other.StreamName(), 0) {
    m_record = other.m_record;
  }
  SingleRecordStream& operator=(const SingleRecordStream& other) {
    if (this != &other) m_record = other.m_record;
    return *this;
  }
  ~SingleRecordStream() override = default;

  /// A new writer's stream holds the empty record. Returns 1, or 0 on failure.
  int OnCreate(const CString& path, int createTemporary) {
    m_record = Record();
    return Create(path, createTemporary) && (!createTemporary || OnAdd(&m_record));
  }

  /// Writes the record at the file's position: a writer's latest, or that of the last refresh.
  int OnSave(File* file) {
    return (!IsWriter() || ReMapViewOfFile(TmpName())) && m_record.OnSave(file);
  }

 protected:
  SingleRecordStream(const CString& mapPrefix, const CString& tag, int readOnly)
      : CFileMap(kVariableSize, mapPrefix, tag, readOnly) {}

  Record& Held() { return m_record; }
  const Record& Held() const { return m_record; }

  /// Writes `record` and, when that has succeeded, holds it.
  int Replace(const Record* record) {
    if (!OnAdd(record)) return 0;
    m_record = *record;
    return 1;
  }

 private:
  std::int64_t Load(bool resume) override {
    if (!resume) m_storedSize = m_record.OnConvert(Data(), 0, IsReadOnly(), Revision());
    return m_storedSize;
  }

  Record m_record;
  int m_storedSize = 0;
};

/// A stream that is an array of plain records. `OnConvert` returns the offset it was given for a
/// view, 0 for a window, and the record size for a path. A copy is bound to nothing.
template <PlainData Record>
class FixedRecordStream : public CFileMap {
 public:
  FixedRecordStream(const FixedRecordStream& other)
      : FixedRecordStream(other.MapPrefix(), other.StreamName(), 0) {}
  FixedRecordStream& operator=(const FixedRecordStream&) = delete;
  ~FixedRecordStream() override = default;

  /// Returns 1, or 0 on failure.
  int OnCreate(const CString& path, int createTemporary) { return Create(path, createTemporary); }

  /// A copy, since stored records are not aligned. Throws `std::invalid_argument` unless `index` is
  /// below `NumElements`.
  Record operator[](int index) const { return LoadAt<Record>(Existing(index), 0); }

  /// Writes the records at the file's position.
  int OnSave(File* file) { return OnTransfer(file); }

 protected:
  FixedRecordStream(const CString& mapPrefix, const CString& tag, int readOnly)
      : CFileMap(sizeof(Record), mapPrefix, tag, readOnly) {}

  ByteView Existing(int index) const {
    const ByteView bytes = RecordBytes(index);
    if (bytes.empty()) throw std::invalid_argument("The stream has no such record.");
    return bytes;
  }

  /// Appends a record; returns 0 when there is no room or this is not the writer.
  int Put(const Record* record) {
    const MutableByteView room = record ? NextRecord() : MutableByteView();
    if (room.size() != sizeof(Record)) return 0;
    std::ranges::copy(BytesOf(*record), room.begin());
    OnAdd(1);
    return 1;
  }

  std::int64_t Load(bool /*resume*/) override {
    if (LiveFile()) return Size();
    return UseMapFileWindow() ? 0 : StartOffsetL();
  }
};

}  // namespace Vexmoor
