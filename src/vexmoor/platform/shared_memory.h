#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/platform/shared_scope.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// Bytes that every process with the same document open sees and that go with their last holder,
/// however it ends. Whoever may read the document may read them; whoever may write it may change
/// them. The bytes are aligned for any type and keep their address when the object is moved.
/// Faults throw `CFileException`.
class SharedMemory {
 public:
  enum class Access { Read, ReadWrite };

  /// No bytes.
  SharedMemory();
  /// `size` zeros that nobody else sees; owns no system object.
  explicit SharedMemory(std::size_t size);

  /// Joins the living object `tag` of at least `size` bytes, if there is one. A process that may
  /// not change it gets it for reading, whatever `access` says.
  static std::optional<SharedMemory> Attach(const SharedScope& scope, const CString& tag,
                                            std::size_t size, Access access);

  /// Joins the object or else makes it, holding `initial` and then zeros; nobody sees it before
  /// that. A creator can always write. What is made without `scope.MayPublish()` is private.
  static SharedMemory AttachOrCreate(const SharedScope& scope, const CString& tag, std::size_t size,
                                     Access access, ByteView initial = {});

  SharedMemory(SharedMemory&& other) noexcept;
  SharedMemory& operator=(SharedMemory&& other) noexcept;
  ~SharedMemory();

  ByteView View() const;
  /// Throws unless `IsWritable()`.
  MutableByteView MutableView();
  bool IsWritable() const;
  /// Whether other objects can see these bytes.
  bool IsShared() const { return m_attachment != nullptr; }

  bool IsCreator() const;
  /// Whether the object that made these bytes still exists, in whichever process.
  bool IsCreatorAlive() const;
  /// Lets the other holders tell, for as long as this object exists, that it does.
  void Announce();
  bool IsAnotherAnnounced() const;

 private:
  class Attachment;

  detail::Owner<Attachment> m_attachment;
  std::vector<std::byte> m_private;
};

/// Publishes a count in shared memory, after the bytes that it covers.
template <class T>
void StoreRelease(T& shared, std::type_identity_t<T> value) {
  std::atomic_ref<T>(shared).store(value, std::memory_order_release);
}

/// Reads such a count, before the bytes that it covers.
template <class T>
T LoadAcquire(const T& shared) {
  return std::atomic_ref<T>(const_cast<T&>(shared)).load(std::memory_order_acquire);
}

}  // namespace Vexmoor
