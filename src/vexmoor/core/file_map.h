#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "vexmoor/core/record.h"
#include "vexmoor/core/shared_stream.h"
#include "vexmoor/platform/file_mapping.h"
#include "vexmoor/platform/owner.h"

namespace Vexmoor {

class CMapFileWindow;
class CSQDObject;

/// A stream whose records are read in place, through a mapping. See `CSharedStream` for its life.
///
/// Its file is an array of records of `Size` bytes; or, when they vary in size, a 32-bit zero and
/// the records one after another; or the versions of a single record, of which the last counts.
/// Bytes that a stream hands out are valid until it is refreshed, written to or bound anew.
class CFileMap : public CSharedStream {
 public:
  /// A writer keeps room for this many further records of a fixed size.
  static constexpr int kRemapStep = 500;

  /// `recordSize` may be `kVariableSize`.
  CFileMap(int recordSize, const CString& mapName, const CString& streamName, int readOnly);
  ~CFileMap() override;

  /// With `createTemporary`, becomes the writer of a new file, whose path is then `TmpName`;
  /// without, only notes `path`. Returns `Size`, or 0 on failure.
  int OnCreate(const CString& path, int createTemporary);

  /// Reads the stream in place at `offset` of `view`. Every `OnConvert` returns what `Load` does,
  /// and throws `CCorruptFileException` when the bytes cannot be this stream.
  std::int64_t OnConvert(ByteView view, std::int64_t offset, int readOnly, WORD revision);
  /// The same at `offset` of the window's file, through a copy of the window.
  std::int64_t OnConvertForLargeFile(const CMapFileWindow* window, std::int64_t offset,
                                     int readOnly, WORD revision);
  /// Follows the file at `path`; throws `CFileException` when that cannot be opened or mapped.
  std::int64_t OnConvert(const CString& path, WORD revision = kCurrentRevision);
  /// Opens that file but leaves reading it to the next refresh. Returns `Size`.
  int OnConvertNoMap(const CString& path);

  /// Takes in what was written since the last refresh, and returns 1; or 0 on failure and for a
  /// view. `path` matters only to a stream without a file, which opens it as `OnConvert` does.
  int ReMapViewOfFile(const CString& path);

  int UseMapFileWindow() const { return m_window != nullptr; }

  /// The bytes of fixed-size record `index`, or none when there is no such record.
  ByteView RecordBytes(int index) const {
    if (index < 0 || index >= NumElements() || Size() < 0) return {};
    const auto size = static_cast<std::uint64_t>(Size());
    return Slice(m_data, static_cast<std::uint64_t>(index) * size, size);
  }

 protected:
  /// The count that opens a list. It stays 0: the run header has the real one.
  static constexpr std::size_t kListLeadBytes = sizeof(std::int32_t);

  /// `OnCreate`, with the result 1 or 0.
  int Create(const CString& path, int createTemporary);

  static CString MapName(const CString& first, const CString& second) { return first + second; }

  /// Reads what the stream keeps in memory, whenever `Data` has changed. `resume` says that the
  /// bytes are those of the last call, with more after them. The result is `OnConvert`'s.
  virtual std::int64_t Load(bool resume);

  /// From the stream's first byte to the end of what is at hand, which may be more than the stream.
  ByteView Data() const { return m_data; }
  WORD Revision() const { return m_revision; }
  /// The bytes of all fixed-size records; throws `CCorruptFileException` when they are not there.
  ByteView AllRecords() const;

  /// Takes the count of a list from the record that keeps it: as it stands for a view, and for a
  /// follower as far as the writer has published. Returns the count that holds.
  int AdoptCount(int count);

  /// Maps the file anew where it has outgrown the mapping; a writer first makes room if `grow`.
  void CreateFileMapFromFile(int grow);

  /// Where the writer puts its next fixed-size record, before it calls `OnAdd(1)`. Empty, with the
  /// error code set, when there is no room or this is not the writer.
  MutableByteView NextRecord();
  /// Counts records that are in place, and flushes. The result is `OnFlush`'s.
  int OnAdd(int count);
  /// Makes new room once `kRemapStep` records have used the old, and then returns 1. So 0 is no
  /// failure; the error code tells of those.
  virtual int OnFlush(int flush);

  /// These write the next version of a stream's single record. The writers of variable-size
  /// records return 1, or 0 with the error code set and the stream as it was.
  int OnAdd(const CQDObject* object);
  int OnAdd(CSQDObject* record);
  /// Begins a list of records; returns 0 when it already has some.
  int OnArrayAddInitialize();
  int OnArrayAdd(const CQDObject* object);

  /// These write the counted records of a writer or a follower at the destination's position: those
  /// of a fixed size, the single record, or the list. They return 1, or 0 with the error code set.
  int OnTransfer(File* destination);
  int OnTransfer(File* destination, const CQDObject* object);
  int OnArrayTransfer(File* destination);
  /// Writes the first `size` bytes of the stream.
  int TransferBytes(File* destination, std::uint64_t size);

 private:
  enum class Addition { Lead, Element, Version };

  void Forget();
  std::int64_t Bind(ByteView view, std::int64_t offset, WORD revision,
                    std::unique_ptr<CMapFileWindow> window);
  std::int64_t Refresh();
  std::uint64_t BytesFor(std::int64_t records) const;
  bool HasRoomFor(int count) const;
  int Grow();
  int Append(const std::function<int(File*)>& save, Addition addition);

  ByteView m_data;
  Extent m_extent;  // of the records, if they vary in size
  WORD m_revision = kCurrentRevision;
  bool m_isView = false;
  bool m_resumable = false;

  // What `Load` borrowed from these stays valid until it is called again.
  FileMapping m_mapping;
  bool m_isMapped = false;  // the mapping is of the present file
  detail::Owner<CMapFileWindow> m_window;
};

}  // namespace Vexmoor
