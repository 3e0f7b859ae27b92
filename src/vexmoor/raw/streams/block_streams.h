// The streams of the blocks that a `CGenericDataHeader` describes.
#pragma once

#include <algorithm>
#include <span>

#include "vexmoor/core/file_map.h"

namespace Vexmoor {

/// An array of blocks whose size is learnt from their header.
///
/// To bind a view, set `BlockSize` and `NumElements` first; `OnConvert` then returns the bytes of
/// all blocks. For a path it returns the block size.
class BlockStream : public CFileMap {
 public:
  /// Returns 1, or 0 on failure.
  int OnCreate(const CString& path, int createTemporary) { return Create(path, createTemporary); }

  /// 0 until it is set.
  int BlockSize() const { return std::max(Size(), 0); }
  /// Sets the size and, given a `path`, refreshes as `ReMapViewOfFile` does. A follower keeps its
  /// own size, and sees no blocks while the writer's differs. Returns 0 on failure, and for a
  /// writer that already has blocks of another size.
  int BlockSize(int size, const CString& path = {});

  /// Block `index`, or no bytes when there is no such block.
  ByteView operator[](int index) const { return RecordBytes(index); }

  /// Writes the blocks at the file's position.
  int OnSave(File* file) { return OnTransfer(file); }

 protected:
  BlockStream(const CString& mapPrefix, const CString& tag, int readOnly)
      : CFileMap(kVariableSize, mapPrefix, tag, readOnly) {}

  /// Appends a block of `lead` and then `values`, of which any surplus is ignored. Returns 0 when
  /// they are too few, when there is no block size yet, and on failure.
  int AddBlock(ByteView lead, ByteView values);

 private:
  std::int64_t Load(bool resume) override;
};

/// An instrument's readbacks. A block is a float, the time in minutes, and then the items' values.
class CStatusLogFileMap : public BlockStream {
 public:
  /// What `GetTime` gives when there is no block.
  static constexpr double kNoTime = -1000.0;

  CStatusLogFileMap(const CString& mapPrefix, int readOnly)
      : BlockStream(mapPrefix, u"STATUS_LOG", readOnly) {}

  int WriteStatusLogItem(float time, ByteView values) { return AddBlock(BytesOf(time), values); }

  /// Gives the first of the blocks nearest to `time`; returns 0 when the log is empty.
  int AtTime(double time, ByteView* block) const;

  /// The time of block `index`, which also goes to `block` unless that is null. Past the end of
  /// the log it is the last block's time, and `block` is left alone.
  double GetTime(int index, ByteView* block = nullptr) const;

  /// The block nearest to `time`: its index, but its index plus 1 when the time matches exactly,
  /// and 1 for an empty log. Browsers allow for this.
  int FindScanPosition(double time) const;

 private:
  double TimeOf(int index) const { return LoadAt<float>(RecordBytes(index), 0); }
};

/// One block for each MS scan.
class CTrailerExtraFileMap : public BlockStream {
 public:
  CTrailerExtraFileMap(const CString& mapPrefix, int readOnly)
      : BlockStream(mapPrefix, u"TRAILEREXTRA", readOnly) {}

  int WriteTrailerExtraItem(ByteView block) { return AddBlock({}, block); }

  /// Writes the blocks in the `order` of their scans (`CScanHeader::SaveOrder`) when there is one
  /// for each, and otherwise as they arrived.
  int OnSave(File* file, std::span<const int> order = {});
};

/// One block for each segment of the method, or a single one for all.
class CTuneDataFileMap : public BlockStream {
 public:
  CTuneDataFileMap(const CString& mapPrefix, int readOnly)
      : BlockStream(mapPrefix, u"TUNEDATA_FILEMAP", readOnly) {}

  int WriteTuneDataItem(ByteView block) { return AddBlock({}, block); }

  ByteView operator[](int segment) const { return RecordBytes(NumElements() == 1 ? 0 : segment); }
};

}  // namespace Vexmoor
