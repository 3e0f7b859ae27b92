// Compound files: a tree of storages and streams in one file, in the Compound File Binary format.
//
// Changes are visible at once through every object of the same root, and reach the disk when the
// root is committed or released for the last time. The file is then replaced in one step, so that
// it is never seen half written. Nothing here throws. The objects of one root may be used from
// several threads.
#pragma once

#include <cstdint>
#include <utility>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

inline constexpr HRESULT S_OK = 0;
/// Success, but there was nothing to do or to find.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr auto STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001);
/// No such file, or no such element.
inline constexpr auto STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002);
inline constexpr auto STG_E_PATHNOTFOUND = static_cast<HRESULT>(0x80030003);
inline constexpr auto STG_E_TOOMANYOPENFILES = static_cast<HRESULT>(0x80030004);
inline constexpr auto STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005);
inline constexpr auto STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008);
inline constexpr auto STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009);
inline constexpr auto STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001D);
inline constexpr auto STG_E_READFAULT = static_cast<HRESULT>(0x8003001E);
inline constexpr auto STG_E_SHAREVIOLATION = static_cast<HRESULT>(0x80030020);
/// The name is taken; from `StgOpenStorage`, the file is there but is no compound file.
inline constexpr auto STG_E_FILEALREADYEXISTS = static_cast<HRESULT>(0x80030050);
inline constexpr auto STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070);
inline constexpr auto STG_E_INVALIDNAME = static_cast<HRESULT>(0x800300FC);
inline constexpr auto STG_E_INVALIDFLAG = static_cast<HRESULT>(0x800300FF);
/// The element was destroyed or reverted, or its root was released.
inline constexpr auto STG_E_REVERTED = static_cast<HRESULT>(0x80030102);
inline constexpr auto STG_E_DOCFILECORRUPT = static_cast<HRESULT>(0x80030109);

constexpr bool Succeeded(HRESULT status) { return status >= 0; }
constexpr bool Failed(HRESULT status) { return status < 0; }

// An open mode is one access, one kind of sharing and, to replace what exists, `STGM_CREATE`.
inline constexpr DWORD STGM_READ = 0x0;
inline constexpr DWORD STGM_WRITE = 0x1;
inline constexpr DWORD STGM_READWRITE = 0x2;
inline constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x10;
inline constexpr DWORD STGM_SHARE_DENY_WRITE = 0x20;
inline constexpr DWORD STGM_SHARE_DENY_READ = 0x30;
inline constexpr DWORD STGM_SHARE_DENY_NONE = 0x40;
inline constexpr DWORD STGM_CREATE = 0x1000;

inline constexpr DWORD STGTY_STORAGE = 1;
inline constexpr DWORD STGTY_STREAM = 2;

inline constexpr DWORD STGMOVE_MOVE = 0;
inline constexpr DWORD STGMOVE_COPY = 1;

inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
inline constexpr DWORD STREAM_SEEK_END = 2;

/// Describes an element.
struct STATSTG {
  /// For a root, the path of its file.
  CString pwcsName;
  /// `STGTY_STORAGE` or `STGTY_STREAM`.
  DWORD type = 0;
  /// A stream's length in bytes.
  std::uint64_t cbSize = 0;
};

/// An object that lives until its last reference is released. Every function that hands one out
/// through a pointer argument gives the caller one reference, or null when it fails.
class IUnknown {
 public:
  IUnknown(const IUnknown&) = delete;
  IUnknown& operator=(const IUnknown&) = delete;

  /// These return the new number of references.
  virtual DWORD AddRef() = 0;
  virtual DWORD Release() = 0;

 protected:
  IUnknown() = default;
  virtual ~IUnknown() = default;
};

/// A run of bytes with a position. The counts and the new position may be null.
class IStream : public IUnknown {
 public:
  /// Reaching the end is no failure: `read` is then less than `size`.
  virtual HRESULT Read(void* buffer, DWORD size, DWORD* read) = 0;
  /// Writing beyond the end fills the gap with zeros.
  virtual HRESULT Write(const void* buffer, DWORD size, DWORD* written) = 0;
  virtual HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) = 0;
  virtual HRESULT SetSize(std::uint64_t size) = 0;
  virtual HRESULT Stat(STATSTG* description) = 0;
};

/// The elements that a storage had when it was asked, in directory order: shorter names first,
/// then by upper-cased code unit.
class IEnumSTATSTG : public IUnknown {
 public:
  /// `S_FALSE` when fewer than `count` were left. `fetched` may be null.
  virtual HRESULT Next(DWORD count, STATSTG* elements, DWORD* fetched) = 0;
  virtual HRESULT Reset() = 0;
};

/// A folder of streams and storages.
///
/// Names have 1 to 31 code units, none of them one of `/\:!`, and match without regard to case. An
/// element is open to one holder at a time and with no more access than its parent; anything else
/// is `STG_E_ACCESSDENIED`. Elements are usable for as long as their root is held.
class IStorage : public IUnknown {
 public:
  virtual HRESULT CreateStream(const CString& name, DWORD mode, IStream** stream) = 0;
  virtual HRESULT OpenStream(const CString& name, DWORD mode, IStream** stream) = 0;
  virtual HRESULT CreateStorage(const CString& name, DWORD mode, IStorage** storage) = 0;
  virtual HRESULT OpenStorage(const CString& name, DWORD mode, IStorage** storage) = 0;
  virtual HRESULT DestroyElement(const CString& name) = 0;
  virtual HRESULT EnumElements(IEnumSTATSTG** elements) = 0;
  virtual HRESULT Stat(STATSTG* description) = 0;

  /// Copies everything in this storage into `destination`, where streams of the same name are
  /// replaced and storages of the same name are merged.
  virtual HRESULT CopyTo(IStorage* destination) = 0;
  /// Copies (`STGMOVE_COPY`) or moves one element with all that it holds. It replaces an element
  /// called `newName`.
  virtual HRESULT MoveElementTo(const CString& name, IStorage* destination, const CString& newName,
                                DWORD flags) = 0;

  /// On a root, writes the file if anything changed; after a failure the file is as it was. The
  /// last `Release` does the same but cannot report. Below the root there is nothing to do.
  virtual HRESULT Commit() = 0;
  /// On a root, discards the changes since the last commit and ends the use of all its open
  /// elements. Below the root there is nothing to do.
  virtual HRESULT Revert() = 0;
};

/// Owns one reference to a storage, stream or enumerator.
template <class T>
class Ref {
 public:
  Ref() = default;
  /// Takes a reference of its own to `object`, which may be null.
  explicit Ref(T* object) : m_object(object) {
    if (m_object) m_object->AddRef();
  }
  Ref(const Ref& other) : Ref(other.m_object) {}
  Ref(Ref&& other) noexcept : m_object(other.Detach()) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }
  ~Ref() { Reset(); }

  T* Get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }

  /// Lets go, and gives the place for a function to put a new reference:
  /// `storage.OpenStream(name, mode, stream.Put())`.
  T** Put() {
    Reset();
    return &m_object;
  }
  /// Hands the reference to the caller.
  [[nodiscard]] T* Detach() { return std::exchange(m_object, nullptr); }
  void Reset() {
    if (T* object = Detach()) object->Release();
  }

 private:
  T* m_object = nullptr;
};

/// `S_OK` for a compound file, `S_FALSE` for another file, a failure when it cannot be read.
HRESULT StgIsStorageFile(const CString& path);

/// Opens an existing compound file. The sharing in `mode` holds against all processes until the
/// root is released; a conflict is `STG_E_SHAREVIOLATION`.
HRESULT StgOpenStorage(const CString& path, DWORD mode, IStorage** root);

/// Creates a compound file. With `STGM_CREATE` an existing file is replaced, but not before the
/// first commit; without, it is `STG_E_FILEALREADYEXISTS`. A new file that is reverted before its
/// first commit is removed again on release.
HRESULT StgCreateDocfile(const CString& path, DWORD mode, IStorage** root);

/// Creates an empty, writable root that has no file.
HRESULT StgCreateInMemory(IStorage** root);

/// Opens a copy of the compound file in `image` as a root that has no file.
HRESULT StgOpenInMemory(ByteView image, DWORD mode, IStorage** root);

}  // namespace Vexmoor
