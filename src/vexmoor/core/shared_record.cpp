#include "vexmoor/core/shared_record.h"

#include <algorithm>
#include <vector>

#include "vexmoor/core/record.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/platform/storage.h"

namespace Vexmoor {
namespace {

SharedMemory PrivateCopy(std::size_t size, ByteView initial) {
  SharedMemory memory(size);
  if (!initial.empty()) std::ranges::copy(initial, memory.MutableView().begin());
  return memory;
}

}  // namespace

CSQDObject::CSQDObject(int size, const CString& tag, const CString& prefix, int readOnly)
    : CSQDObject(size, tag, prefix, readOnly,
                 prefix.IsEmpty() ? SharedScope() : SharedScope::OfUser()) {}

CSQDObject::CSQDObject(int size, const CString& tag, const CString& prefix, int readOnly,
                       SharedScope scope)
    : m_state{.scope = std::move(scope),
              .name = prefix.IsEmpty() ? CString() : MapName(prefix, tag),
              .size = static_cast<UINT>(std::max(size, 0)),
              .readOnly = readOnly != 0},
      m_memory(MapHandle(m_state.size, {})) {}

CSQDObject::CSQDObject(const CSQDObject& other)
    : m_state(other.m_state), m_memory(MapHandle(other.Bytes().size(), other.Bytes())) {}

CSQDObject& CSQDObject::operator=(const CSQDObject& other) {
  if (this == &other) return *this;
  m_state = other.m_state;
  m_memory = MapHandle(other.Bytes().size(), other.Bytes());
  return *this;
}

SharedMemory CSQDObject::MapHandle(std::size_t size, ByteView initial) {
  if (size > 0 && !m_state.scope.IsPrivate()) {
    try {
      using enum SharedMemory::Access;
      return SharedMemory::AttachOrCreate(m_state.scope, m_state.name, size,
                                          m_state.readOnly ? Read : ReadWrite, initial);
    } catch (const CException& fault) {
      Fail(ErrorOf(fault));
    }
  }
  return PrivateCopy(size, initial);
}

void CSQDObject::ObjectSize(UINT size) {
  m_state.size = std::min(size, static_cast<UINT>(Bytes().size()));
}

CString CSQDObject::MapName(const CString& prefix, const CString& tag) {
  CString name = prefix + tag;
  name.Remove(u'\\');
  return name;
}

int CSQDObject::OnCreate() {
  constexpr int kResult = 4;
  m_state.readOnly = false;
  return kResult;
}

int CSQDObject::OnConvert(ByteView view, std::uint64_t offset, int /*readOnly*/,
                          WORD /*revision*/) {
  const ByteView stored = Slice(view, offset, m_state.size);
  if (IsCreator()) Load(stored);
  return static_cast<int>(m_state.size);
}

int CSQDObject::OnConvert(IStream* stream, std::uint64_t /*offset*/, int /*readOnly*/,
                          WORD /*revision*/) {
  if (!stream) return Fail(SystemError::kInvalidHandle);
  std::vector<std::byte> stored(m_state.size);
  DWORD read = 0;
  ThrowIfFailed(stream->Read(stored.data(), m_state.size, &read));
  if (read != m_state.size) ThrowCorrupt("a stream ends inside a record");
  Load(stored);
  return static_cast<int>(m_state.size);
}

int CSQDObject::OnRead(File* file) {
  if (!file) return Fail(SystemError::kInvalidHandle);
  try {
    std::vector<std::byte> stored(m_state.size);
    if (file->Read(stored) != stored.size()) return Fail(SystemError::kEndOfFile);
    Load(stored);
    return static_cast<int>(m_state.size);
  } catch (const CException& fault) {
    return Fail(ErrorOf(fault));
  }
}

int CSQDObject::OnSave(File* file) {
  if (m_state.readOnly) return 0;
  if (!file) return Fail(SystemError::kInvalidHandle);
  try {
    file->Write(Bytes().first(m_state.size));
    return 1;
  } catch (const CException& fault) {
    return Fail(ErrorOf(fault));
  }
}

int CSQDObject::OnCStringRead(ByteView view, std::uint64_t offset, CString& text) {
  return CQDObject::OnCStringRead(view, offset, text);
}

int CSQDObject::OnCStringWrite(File* file, const CString& text) {
  m_state.error = SystemError::kNone;
  return CQDObject::OnCStringWrite(file, text) ? 1 : Fail(GetLastError());
}

void CSQDObject::Load(ByteView bytes) {
  if (bytes.empty()) return;
  // Loading is the creator's duty to the others, even when it is read-only itself.
  std::ranges::copy(bytes, (IsCreator() ? m_memory.MutableView() : MutableBytes()).begin());
}

MutableByteView CSQDObject::MutableBytes() {
  if (m_memory.IsShared() && (m_state.readOnly || !m_memory.IsWritable())) Unshare();
  return m_memory.MutableView();
}

int CSQDObject::Fail(DWORD error) {
  m_state.error = error;
  return 0;
}

void CSQDObject::Adopt(SharedMemory memory, const SharedScope& scope) {
  m_memory = std::move(memory);
  m_state.scope = scope;
}

void CSQDObject::Unshare() {
  if (m_memory.IsShared()) Adopt(PrivateCopy(Bytes().size(), Bytes()), {});
}

}  // namespace Vexmoor
