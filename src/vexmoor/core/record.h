#pragma once

#include <concepts>
#include <cstdint>

#include "vexmoor/core/archive.h"

namespace Vexmoor {

/// The base of every stored record.
///
/// A record describes its stored form once, in `Transfer`; every reader and writer here is built
/// from that. The base holds no state, so records copy and compare as their members do.
///
/// Readers accept every revision, return the bytes consumed and throw `CCorruptFileException` when
/// the bytes cannot be such a record, which then holds whatever was read up to there. Their
/// `readOnly` argument has no effect. Writers write the current revision at the sink's position and
/// return 1, or 0 with the thread's last error set.
class CQDObject {
 public:
  virtual ~CQDObject() = default;

  /// Records with defaults of their own hide this with a function that restores them.
  int OnCreate() { return 1; }

  int OnConvert(ByteView view, std::uint64_t offset, int readOnly, WORD revision);
  /// Returns 0 when the stream cannot be positioned.
  int OnConvert(IStream* stream, std::uint64_t offset, int readOnly, WORD revision);
  /// Leaves the file positioned after the record.
  int OnConvertFromReadFile(File* file, std::uint64_t offset, WORD revision);

  int OnSave(File* file) const;
  int OnSave(IStream* stream) const;

  /// The size of the fixed block that opens the stored form; 0 for a record without one.
  UINT ObjectSize() const;

  /// Reads a stored string. A count that is negative or not below `kStringLimit` leaves `text`
  /// unchanged and consumes only itself.
  static int OnCStringRead(ByteView view, std::uint64_t offset, CString& text);
  /// Throws `CMemoryException` for a count that is negative or not below `kStreamStringLimit`.
  static int OnCStringRead(IStream* stream, std::uint64_t offset, CString& text);
  static int OnCStringWrite(File* file, const CString& text);
  static int OnCStringWrite(IStream* stream, const CString& text);

  /// Single numbers, read from a `ByteView` or an `IStream*` and written to a `File*` or an
  /// `IStream*`.
  static int OnShortRead(const auto& source, std::uint64_t offset, std::int16_t& value) {
    return ReadBytes(source, offset, MutableBytesOf(value));
  }
  static int OnIntegerRead(const auto& source, std::uint64_t offset, std::int32_t& value) {
    return ReadBytes(source, offset, MutableBytesOf(value));
  }
  static int OnLongRead(const auto& source, std::uint64_t offset, std::int32_t& value) {
    return ReadBytes(source, offset, MutableBytesOf(value));
  }
  static int OnInt64Read(const auto& source, std::uint64_t offset, std::int64_t& value) {
    return ReadBytes(source, offset, MutableBytesOf(value));
  }
  static int OnDoubleRead(const auto& source, std::uint64_t offset, double& value) {
    return ReadBytes(source, offset, MutableBytesOf(value));
  }
  static int OnDoubleReadFromReadFile(File* file, std::uint64_t offset, double& value) {
    return ReadBytes(file, offset, MutableBytesOf(value));
  }
  static int OnShortWrite(auto* sink, std::int16_t value) {
    return WriteBytes(sink, MutableBytesOf(value));
  }
  static int OnIntegerWrite(auto* sink, std::int32_t value) {
    return WriteBytes(sink, MutableBytesOf(value));
  }
  static int OnLongWrite(auto* sink, std::int32_t value) {
    return WriteBytes(sink, MutableBytesOf(value));
  }
  static int OnInt64Write(auto* sink, std::int64_t value) {
    return WriteBytes(sink, MutableBytesOf(value));
  }
  static int OnDoubleWrite(auto* sink, double value) {
    return WriteBytes(sink, MutableBytesOf(value));
  }

  /// Lets a record default its own `operator==`, without making records comparable that do not.
  template <std::same_as<CQDObject> Base>
  friend bool operator==(const Base& /*left*/, const Base& /*right*/) {
    return true;
  }

 protected:
  CQDObject() = default;
  CQDObject(const CQDObject&) = default;
  CQDObject& operator=(const CQDObject&) = default;

  /// Walks the stored form. While `ar` is writing, the record must not change.
  virtual void Transfer(Archive& ar) = 0;

 private:
  friend class Archive;

  static int ReadBytes(ByteView view, std::uint64_t offset, MutableByteView bytes);
  static int ReadBytes(IStream* stream, std::uint64_t offset, MutableByteView bytes);
  static int ReadBytes(File* file, std::uint64_t offset, MutableByteView bytes);
  static int WriteBytes(File* file, MutableByteView bytes);
  static int WriteBytes(IStream* stream, MutableByteView bytes);
};

/// Writes a record that the caller holds as const. Throws as the archive does.
void WriteRecord(Archive& writer, const CQDObject& record);

}  // namespace Vexmoor
