#pragma once

#include <cstdint>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/shared_memory.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

class File;
class IStream;

/// A record of fixed size whose bytes are shared by every object, in any process, that names it.
///
/// The object that finds no such record creates it, zeroed, and loads it; later ones work on those
/// bytes as they stand. The record goes with its last holder. Nothing guards the bytes: callers
/// agree on who writes. A read-only object that is written to continues on a copy of its own.
class CSQDObject {
 public:
  /// Shared among this user's objects with the same prefix and tag; an empty prefix gives a record
  /// that nobody shares. After a failure the same holds, and `GetErrorCode` says why.
  CSQDObject(int size, const CString& tag, const CString& prefix, int readOnly);
  /// Shared among those who have the document of `scope` open.
  CSQDObject(int size, const CString& tag, const CString& prefix, int readOnly, SharedScope scope);
  /// A copy is a second holder of the same bytes, if they are shared.
  CSQDObject(const CSQDObject& other);
  CSQDObject& operator=(const CSQDObject& other);
  ~CSQDObject() = default;

  /// The bytes that a read or write moves; at most the size given at construction.
  UINT ObjectSize() const { return m_state.size; }
  void ObjectSize(UINT size);
  /// The system error or storage status of the last failure.
  DWORD GetErrorCode() const { return m_state.error; }
  bool IsCreator() const { return !m_memory.IsShared() || m_memory.IsCreator(); }

  const CString& MapName() const { return m_state.name; }
  /// `prefix` and `tag` without their backslashes.
  static CString MapName(const CString& prefix, const CString& tag);

  /// Makes the record writable; returns 4.
  int OnCreate();
  /// Only the creator loads from a view. Both return the size, and throw `CCorruptFileException`
  /// when the source is too short. A stream is read from its current position.
  int OnConvert(ByteView view, std::uint64_t offset, int readOnly, WORD revision);
  int OnConvert(IStream* stream, std::uint64_t offset, int readOnly, WORD revision);
  /// From the file's position; returns the size, or 0 on failure.
  int OnRead(File* file);
  /// At the file's position; returns 0 on failure and for a read-only record.
  int OnSave(File* file);

  /// As those of `CQDObject`.
  static int OnCStringRead(ByteView view, std::uint64_t offset, CString& text);
  int OnCStringWrite(File* file, const CString& text);

 protected:
  ByteView Bytes() const { return m_memory.View(); }
  MutableByteView MutableBytes();
  bool IsReadOnly() const { return m_state.readOnly; }
  void IsReadOnly(bool readOnly) { m_state.readOnly = readOnly; }
  /// Keeps `error` for `GetErrorCode` and returns 0.
  int Fail(DWORD error);

  /// Continues on `memory`, which holds this record in `scope`.
  void Adopt(SharedMemory memory, const SharedScope& scope);
  /// Continues on a copy that nobody shares.
  void Unshare();

 private:
  struct State {
    SharedScope scope;
    CString name;
    UINT size = 0;
    bool readOnly = false;
    DWORD error = 0;
  };

  SharedMemory MapHandle(std::size_t size, ByteView initial);
  void Load(ByteView bytes);

  State m_state;
  SharedMemory m_memory;
};

}  // namespace Vexmoor
