#pragma once

#include <cstdint>
#include <functional>

#include "vexmoor/core/buffer_info.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/owner.h"

namespace Vexmoor {

namespace detail {
class StreamFile;
}

/// What all streams of records have in common: a file that one object writes while others, in any
/// process, follow it.
///
/// A new stream holds nothing of the system. It then becomes one of three things:
///
/// - the **writer** (`OnCreate`), which makes a file in the library's temporary folder, appends to
///   it, and publishes each count after the bytes that it covers;
/// - a **follower** (`OnConvert` or `ReMapViewOfFile` with the writer's `TmpName`), which keeps
///   that file open, never changes it, and works from the counts of its last refresh;
/// - a **view** of stored bytes (`OnConvert` with a `ByteView`, which must outlive it), such as a
///   sealed file or a table in memory. Its count is the caller's to set.
///
/// The counts are kept beside the file and last as long as it does, so a stream can be followed
/// and saved after its writer has gone. The last object to let go of a file removes it, unless the
/// writer was killed or the stream `BelongsTo` a document.
///
/// One thread uses a stream at a time. Streams cannot be copied.
class CSharedStream : public CBufferInfo {
 public:
  /// Errors of a transfer, beside those of the system.
  static constexpr DWORD kErrorNoDestination = 0xE0040001;
  static constexpr DWORD kErrorNoDataFile = 0xE0040003;

  CSharedStream(const CSharedStream&) = delete;
  CSharedStream& operator=(const CSharedStream&) = delete;
  virtual ~CSharedStream();

  /// Makes this a stream of the document at `path`; call it first. Its file then gets the
  /// document's permissions and stays until `RemoveFile`, and only a file that a writer made for
  /// this stream of this document can be followed. Costs nothing by itself.
  void BelongsTo(const CString& path) { m_document = path; }

  /// Removes the file that this stream writes or follows, if a writer made it. All who have it
  /// open, this stream included, read on.
  void RemoveFile() noexcept;

  /// Lowers a follower's count to at most `count`, so that it agrees with other streams.
  void LimitCount(int count);

  bool IsWriter() const { return m_role == Role::Writer; }
  /// 0 when the counts are those of another object, the stream's writer.
  int NewMap() const { return m_role != Role::Follower; }

  /// The name by which the data system knows this stream's counts.
  CString BlockName() const { return m_mapName + m_streamName + u"QDRA_READWRITE_INFO"; }

  /// The last failure, or 0. Success does not clear it.
  DWORD GetErrorCode() const { return m_error; }
  /// Puts back a value of `GetErrorCode`, once what failed since then has been thrown away.
  void RestoreErrorCode(DWORD error) { m_error = error; }

 protected:
  /// The part of a file that holds whole records.
  struct Extent {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
  };

  CSharedStream(int recordSize, const CString& mapName, const CString& streamName, int readOnly);

  const CString& MapPrefix() const { return m_mapName; }
  const CString& StreamName() const { return m_streamName; }
  bool IsReadOnly() const { return m_readOnly; }

  /// The file of a writer or a follower, else null.
  detail::StreamFile* LiveFile() const { return m_file.get(); }
  /// Becomes the writer of a new file and its counts.
  void CreateBuffer();
  /// Becomes a follower of `path`, unless that is already this stream's file; true if it did.
  bool Follow(const CString& path);
  /// Becomes a view.
  void LetGo() noexcept;

  /// Takes the writer's counts, and returns the bytes that they cover.
  Extent TakeCounts();
  /// For the writer, after its bytes are in the file and before they are counted.
  void Publish(Extent extent);
  void CountRecords(int count);
  /// Notes that no record is waiting for a flush.
  void MarkFlushed();

  /// Has `write` put its bytes at `position`, and returns their number once the system has them.
  /// Throws when it returns 0. Leaves the file's position alone.
  static std::uint64_t WriteAt(File& file, std::uint64_t position,
                               const std::function<int(File*)>& write);
  /// The frame of every transfer: checks both ends, runs `write` and flushes. Returns 1, or 0 with
  /// the error code set.
  int Transfer(File* destination, bool hasData, const std::function<void(File&)>& write);

  /// Records `error`, also as the thread's last one, and returns 0.
  int Fail(DWORD error);
  /// Runs `step` and returns 1, or 0 when it ends in a fault, which is recorded.
  int Attempt(const auto& step) {
    try {
      step();
      return 1;
    } catch (const CException& fault) {
      return Fail(ErrorOf(fault));
    }
  }

 private:
  enum class Role { View, Writer, Follower };

  void CopyCountsFrom(const BufferInfo& writer);

  CString m_mapName;
  CString m_streamName;
  CString m_document;
  bool m_readOnly;
  Role m_role = Role::View;
  DWORD m_error = 0;
  detail::Owner<detail::StreamFile> m_file;
};

}  // namespace Vexmoor
