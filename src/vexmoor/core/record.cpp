#include "vexmoor/core/record.h"

#include <stdexcept>

#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/platform/storage.h"

namespace Vexmoor {
namespace {

constexpr int kCountBytes = sizeof(std::int32_t);

/// Runs `transfer` on a reader and returns the bytes that it consumed.
int Read(const auto& transfer, auto&& source, std::uint64_t offset,
         WORD revision = kCurrentRevision) {
  Archive ar = Archive::Reader(source, offset, revision);
  transfer(ar);
  return static_cast<int>(ar.Position() - offset);
}

/// Runs `transfer` on a writer and turns a fault into the result 0.
int Write(const auto& transfer, auto* sink) {
  if (!sink) {
    SetLastError(SystemError::kInvalidHandle);
    return 0;
  }
  try {
    Archive ar = Archive::Writer(*sink);
    transfer(ar);
    return 1;
  } catch (const CException& fault) {
    SetLastError(ErrorOf(fault));
    return 0;
  }
}

int SeekPast(File& file, std::uint64_t offset, int consumed) {
  file.Seek(static_cast<std::int64_t>(offset) + consumed);
  return consumed;
}

}  // namespace

void WriteRecord(Archive& writer, const CQDObject& record) {
  if (writer.Reading()) throw std::invalid_argument("A const record cannot be read into.");
  writer.Record(const_cast<CQDObject&>(record));
}

int CQDObject::OnConvert(ByteView view, std::uint64_t offset, int /*readOnly*/, WORD revision) {
  return Read([this](Archive& ar) { Transfer(ar); }, view, offset, revision);
}

int CQDObject::OnConvert(IStream* stream, std::uint64_t offset, int /*readOnly*/, WORD revision) {
  if (!stream || stream->Seek(static_cast<std::int64_t>(offset), STREAM_SEEK_SET, nullptr) < 0) {
    return 0;
  }
  return Read([this](Archive& ar) { Transfer(ar); }, *stream, offset, revision);
}

int CQDObject::OnConvertFromReadFile(File* file, std::uint64_t offset, WORD revision) {
  const int size =
      Read([this](Archive& ar) { Transfer(ar); }, detail::Pointee(file), offset, revision);
  return SeekPast(*file, offset, size);
}

int CQDObject::OnSave(File* file) const {
  return Write([this](Archive& ar) { WriteRecord(ar, *this); }, file);
}

int CQDObject::OnSave(IStream* stream) const {
  return Write([this](Archive& ar) { WriteRecord(ar, *this); }, stream);
}

UINT CQDObject::ObjectSize() const {
  Archive nowhere{Archive::Ends{}};
  const_cast<CQDObject*>(this)->Transfer(nowhere);
  return static_cast<UINT>(nowhere.m_leadingBlockSize);
}

int CQDObject::OnCStringRead(ByteView view, std::uint64_t offset, CString& text) {
  const auto length = LoadAt<std::int32_t>(view, offset);
  if (length < 0 || length >= kStringLimit) return kCountBytes;
  return Read([&](Archive& ar) { ar.String(text); }, view, offset);
}

int CQDObject::OnCStringRead(IStream* stream, std::uint64_t offset, CString& text) {
  std::int32_t length = 0;
  OnIntegerRead(stream, offset, length);
  if (length < 0 || length >= kStreamStringLimit) throw CMemoryException();
  return Read([&](Archive& ar) { ar.String(text); }, *stream, offset);
}

int CQDObject::OnCStringWrite(File* file, const CString& text) {
  return Write([&](Archive& ar) { ar.String(const_cast<CString&>(text)); }, file);
}

int CQDObject::OnCStringWrite(IStream* stream, const CString& text) {
  return Write([&](Archive& ar) { ar.String(const_cast<CString&>(text)); }, stream);
}

int CQDObject::ReadBytes(ByteView view, std::uint64_t offset, MutableByteView bytes) {
  return Read([&](Archive& ar) { ar.Bytes(bytes); }, view, offset);
}

int CQDObject::ReadBytes(IStream* stream, std::uint64_t offset, MutableByteView bytes) {
  return Read([&](Archive& ar) { ar.Bytes(bytes); }, detail::Pointee(stream), offset);
}

int CQDObject::ReadBytes(File* file, std::uint64_t offset, MutableByteView bytes) {
  detail::Pointee(file).ReadExactAt(offset, bytes);
  return SeekPast(*file, offset, static_cast<int>(bytes.size()));
}

int CQDObject::WriteBytes(File* file, MutableByteView bytes) {
  return Write([&](Archive& ar) { ar.Bytes(bytes); }, file);
}

int CQDObject::WriteBytes(IStream* stream, MutableByteView bytes) {
  return Write([&](Archive& ar) { ar.Bytes(bytes); }, stream);
}

}  // namespace Vexmoor
