#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "vexmoor/core/archive.h"
#include "vexmoor/core/shared_stream.h"
#include "vexmoor/platform/file_mapping.h"
#include "vexmoor/platform/maybe.h"

namespace Vexmoor {

/// A stream of bulk bytes, appended by plain writes and read through a mapping. See
/// `CSharedStream` for its life.
///
/// Beside a temporary file of its own, it can lie in a file of the caller's, from some position on.
/// Records that are added one by one wait in a pending block until a flush. Failures return 0, set
/// the error code, and leave counts, positions and pending records as they were.
class CReadWrite : public CSharedStream {
 public:
  CReadWrite(int recordSize, const CString& mapName, const CString& streamName, int readOnly);
  ~CReadWrite() override;

  /// Appends to the caller's file at `TmpName`, which is opened or made at the first write. With
  /// `ownsFile` it can be transferred, and is deleted with the stream. Returns `ObjectSize`.
  int OnCreate(int ownsFile, DWORD startOffset);
  /// With `createTemporary`, becomes the writer of a new file, whose path is then `TmpName`;
  /// without, only notes `path`. Returns `ObjectSize`, or 0 on failure.
  int OnCreate(const CString& path, int createTemporary);

  /// Reads the stream in place at `offset` of `view`. Returns `ObjectSize`; throws
  /// `CCorruptFileException` when the offset is outside the view.
  int OnConvert(ByteView view, std::int64_t offset, int readOnly, WORD revision);
  /// Follows the file at `path`, and maps it if `mapView`. Returns `ObjectSize`, or 0 on failure.
  int OnConvert(const CString& path, int mapView = 1);

  /// Gives the stream the caller's file already open, so that it is never looked for by its path,
  /// where another may have taken its place.
  void UseFile(std::shared_ptr<File> file) {
    m_callersFile = std::move(file);
    m_mappedFile = nullptr;
  }

  /// Appends `bytes` bytes, and then counts `records`. Returns 0 also when there are no bytes.
  int OnWriteData(const void* data, int bytes, int records);
  /// Writes the pending records at the file's position.
  virtual int WriteData(File* file);

  /// The file position of the stream's first byte.
  std::int64_t StartPosition() const { return m_startPosition; }
  void StartPosition(std::int64_t position) { m_startPosition = position; }
  /// The start position plus the bytes written.
  std::int64_t EndPosition() const { return m_endPosition; }
  /// A writer goes on from there.
  void EndPosition(std::int64_t position);

  /// The bytes that the pending block can hold.
  int ObjectSize() const { return m_recordSize * kBufferRecords; }

  /// The stream from its first byte on, as of the last refresh and valid until the next.
  ByteView Data() const { return m_data; }

 protected:
  /// A writer puts records here, at most `kBufferRecords - Current()`, before it calls `OnAdd`.
  MutableByteView PendingRoom();
  ByteView PendingRecords() const;
  /// Adds `count` records from the pending room to those that wait, and with `flush` writes them
  /// all. Waiting records are counted in `Current` and `EndIndex`; `NumElements`, which followers
  /// go by, counts them once they are in the file.
  int OnAdd(int count, int flush);
  /// Appends the pending records through `WriteData`. Returns 1 when it wrote some.
  virtual int OnFlush(int flush);

  /// Says where in the caller's file the stream begins, which is fixed once it has bytes there. A
  /// writer that is not told begins at the file's end.
  void StreamLiesAt(std::int64_t filePosition);
  /// The caller's file, opened on demand, or the stream's own. Throws when there is neither.
  File& DataFile();

  /// Copies the stream to the destination's position. Returns 1 when no failure, even an earlier
  /// one, is on record.
  int OnTransfer(File* destination);

  /// Takes in what was written since the last refresh.
  int ReMapViewOfFile(int mapView);
  /// The same, but `Data` then begins `offset` bytes into the stream.
  int ReMapViewOfFilePartial(std::int64_t offset);
  /// Maps all of `file`; `Data` shows it from the start position on if `mapView`.
  int MapReadBuffer(const File* file, int mapView);
  const FileMapping* GetReadMappingHandle() const { return &m_mapping; }

 private:
  /// A temporary file with its counts, or the caller's file.
  enum class Source { StreamFile, WrittenInPlace, ReadInPlace };

  void Restart(Source source, std::int64_t position);
  /// Counts records as waiting, or no longer waiting when `count` is negative.
  void Hold(int count);
  bool Appends() const { return IsWriter() || m_source == Source::WrittenInPlace; }
  std::uint64_t Origin() const;
  std::uint64_t AppendPosition();
  std::size_t PendingBytes() const;

  int m_recordSize;
  std::vector<std::byte> m_pending;

  Source m_source = Source::ReadInPlace;
  std::shared_ptr<File> m_callersFile;
  bool m_ownsCallersFile = false;
  detail::Maybe<std::int64_t> m_origin;  // where the stream's first byte lies in that file
  std::int64_t m_startPosition = 0;
  std::int64_t m_endPosition = 0;

  FileMapping m_mapping;
  const File* m_mappedFile = nullptr;
  ByteView m_data;
};

/// A file of the client's that a raw file takes in whole at its final save.
class CBlobInfo : public CReadWrite {
 public:
  CBlobInfo();

  /// Takes over the file at `path`, which is deleted with this object.
  void SetTempName(const CString& path);
  int HasDataToWrite() const { return ReferenceCount() > 0; }
  /// Gives the file back to the client, so that a failed save does not lose it.
  void KeepFile() { OnCreate(0, DWORD{0}); }

  /// Copies the file, if one was named, to the destination's position; a missing one in a folder
  /// that is there is made empty. Returns 1 when it did, or there was none; else 0 with the error
  /// code set, also when the file holds more than `maxSize` bytes.
  int OnSave(File* destination, std::uint64_t maxSize = std::numeric_limits<std::uint64_t>::max());
  /// Whether the last `OnSave` failed for the file's own sake: it could not be made, opened or
  /// read, or was too large. What was copied of it before then is still in the destination.
  bool SourceFailed() const { return m_sourceFailed; }

 private:
  bool m_sourceFailed = false;
};

}  // namespace Vexmoor
