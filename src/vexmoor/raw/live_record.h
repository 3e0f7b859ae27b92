// What the controller table and the run header have in common: one object changes them in shared
// memory while others, in any process, look on without a lock.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "vexmoor/core/record.h"

namespace Vexmoor::detail {

/// Stores a shared field after everything that this thread wrote before.
template <class T>
void Publish(T& field, std::type_identity_t<T> value) {
  std::atomic_ref<T>(field).store(value, std::memory_order_release);
}

/// Loads a shared field, and with it everything that was written before it was published.
template <class T>
T Observe(const T& field) {
  return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_acquire);
}

/// Copies a block word by word from its start, so that no number is torn and a count covers
/// whatever follows it in the block.
template <PlainData Block>
void CopyShared(const Block& shared, Block& copy) {
  using Word [[gnu::may_alias]] = std::uint64_t;
  static_assert(sizeof(Block) % sizeof(Word) == 0 && alignof(Block) == alignof(Word));
  const auto* from = reinterpret_cast<const Word*>(&shared);
  auto* to = reinterpret_cast<Word*>(&copy);
  for (std::size_t i = 0; i < sizeof(Block) / sizeof(Word); ++i) {
    to[i] = __atomic_load_n(from + i, __ATOMIC_ACQUIRE);
  }
}

/// How an object stands to a shared record.
enum class Role {
  Creator,   ///< Works on the shared bytes.
  Editor,    ///< Reads a snapshot and writes the shared bytes.
  Onlooker,  ///< Reads a snapshot; what it sets stays there.
};

template <PlainData Block>
class LiveRecord : public CQDObject {
 public:
  /// Takes a new snapshot. Returns 1.
  int ReMapViewOfFile() {
    if (m_role != Role::Creator) CopyShared(*m_shared, m_snapshot);
    return 1;
  }

  /// Works from now on with bytes that belong to a live run.
  void Attach(std::shared_ptr<Block> shared, Role role) {
    m_shared = std::move(shared);
    m_role = role;
    ReMapViewOfFile();
  }

  /// Goes on with a private record that holds what this object last saw.
  void Detach() { Attach(std::make_shared<Block>(Seen()), Role::Creator); }

 protected:
  LiveRecord() = default;
  LiveRecord(const LiveRecord& other)
      : CQDObject(other), m_shared(std::make_shared<Block>(other.Seen())) {}
  LiveRecord& operator=(const LiveRecord& other) {
    m_snapshot = other.Seen();
    Target() = m_snapshot;
    return *this;
  }

  bool IsCreator() const { return m_role == Role::Creator; }
  const Block& Shared() const { return *m_shared; }
  const Block& Seen() const { return IsCreator() ? *m_shared : m_snapshot; }
  Block& Seen() { return IsCreator() ? *m_shared : m_snapshot; }
  /// Where setters write.
  Block& Target() { return m_role == Role::Onlooker ? m_snapshot : *m_shared; }
  const Block& Target() const { return m_role == Role::Onlooker ? m_snapshot : *m_shared; }

 private:
  std::shared_ptr<Block> m_shared = std::make_shared<Block>();
  Role m_role = Role::Creator;
  Block m_snapshot;
};

}  // namespace Vexmoor::detail
