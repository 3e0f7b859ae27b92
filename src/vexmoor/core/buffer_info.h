#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

/// The counts of a stream, as its writer shares them with other processes.
struct BufferInfo {
  std::int32_t numElements = 0;
  /// The records added since the last flush are those from `startIndex` up to `endIndex`.
  std::int32_t startIndex = 0;
  std::int32_t endIndex = 0;
  std::int32_t startOffset = 0;
  std::int32_t endOffset = 0;
  std::int32_t current = 0;
  std::int32_t size = 0;
  std::int32_t block = 0;
  std::uint64_t fileHandle = 0;
  std::int32_t randomOrder = 0;
  std::int32_t referenceCount = 0;
  std::int32_t inAcquisition = 0;
  std::int32_t reserved = 0;
};
static_assert(sizeof(BufferInfo) == 56 && offsetof(BufferInfo, inAcquisition) == 48);

class File;

/// Access to a `BufferInfo`: the object's own, or one in shared memory once it is attached.
///
/// Setters store with release order and getters load with acquire order, so whoever sees a count
/// also sees the bytes that were written before it. A copy shares an attached block.
class CBufferInfo {
 public:
  /// The `Size` of a stream whose records differ in length.
  static constexpr int kVariableSize = -1;
  /// The records that a buffered stream gathers before it must write them.
  static constexpr int kBufferRecords = 1000;

  /// Works on `block` from now on, which must outlive that use; null goes back to the own block.
  void Attach(BufferInfo* block) { m_shared = block; }

  int NumElements() const { return Get(Info().numElements); }
  void NumElements(int count) { Set(Info().numElements, count); }
  int StartIndex() const { return Get(Info().startIndex); }
  void StartIndex(int index) { Set(Info().startIndex, index); }
  int EndIndex() const { return Get(Info().endIndex); }
  void EndIndex(int index) { Set(Info().endIndex, index); }
  /// 1 when record `index` was added since the last flush.
  int InBuffer(int index) const { return StartIndex() <= index && index < EndIndex(); }

  /// The number of records added since the last flush.
  int Current() const { return Get(Info().current); }
  void Current(int count) { Set(Info().current, count); }
  void IncCurrent() { Add(Info().current, 1); }
  void DecCurrent() { Add(Info().current, -1); }

  /// The bytes of one record, or `kVariableSize`.
  int Size() const { return Get(Info().size); }
  void Size(int bytes) { Set(Info().size, bytes); }
  int Block() const { return Get(Info().block); }

  /// Where the stream lies in its document. The 64-bit values are this object's own.
  int StartOffset() const { return Get(Info().startOffset); }
  void StartOffset(int offset) { Set(Info().startOffset, offset); }
  int EndOffset() const { return Get(Info().endOffset); }
  void EndOffset(int offset) { Set(Info().endOffset, offset); }
  std::int64_t StartOffsetL() const { return m_startOffset; }
  void StartOffsetL(std::int64_t offset) { m_startOffset = offset; }
  std::int64_t EndOffsetL() const { return m_endOffset; }
  void EndOffsetL(std::int64_t offset) { m_endOffset = offset; }

  /// Kept for the client and never used. A pointer means nothing to another process, so it stays
  /// in this object.
  File* FileHandle() const { return m_fileHandle; }
  void FileHandle(File* file) { m_fileHandle = file; }

  /// Nonzero when records may have been added out of time order.
  int RandomOrder() const { return Get(Info().randomOrder); }
  void RandomOrder(int flag) { Set(Info().randomOrder, flag); }

  /// The attached objects that may write the block. No decision rests on it, since a process that
  /// is killed cannot count itself out.
  int ReferenceCount() const { return Get(Info().referenceCount); }
  void IncReferenceCount() { Add(Info().referenceCount, 1); }
  void DecReferenceCount() { Add(Info().referenceCount, -1); }

  int InAcquisition() const { return Get(Info().inAcquisition); }
  void InAcquisition(int flag) { Set(Info().inAcquisition, flag); }

  /// The path of the stream's data file.
  const CString& TmpName() const { return m_dataPath; }
  void TmpName(const CString& path) { m_dataPath = path; }

 protected:
  int IsBufferFull() const { return Current() == kBufferRecords; }
  BufferInfo& OwnBlock() { return m_own; }

 private:
  using Word = std::atomic_ref<std::int32_t>;
  static int Get(std::int32_t& word) { return Word(word).load(std::memory_order_acquire); }
  static void Set(std::int32_t& word, int to) { Word(word).store(to, std::memory_order_release); }
  static void Add(std::int32_t& word, int amount) { Word(word).fetch_add(amount); }
  BufferInfo& Info() const { return m_shared ? *m_shared : m_own; }

  mutable BufferInfo m_own;
  BufferInfo* m_shared = nullptr;
  File* m_fileHandle = nullptr;
  CString m_dataPath;
  std::int64_t m_startOffset = 0;
  std::int64_t m_endOffset = 0;
};

}  // namespace Vexmoor
