// What the controller table and the run header have in common: one object changes them in shared
// memory while others, in any process, look on without a lock.
#pragma once

#include <cstdint>
#include <memory>

#include "vexmoor/core/record.h"
#include "vexmoor/core/shared_record.h"

namespace Vexmoor::detail {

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

/// A block that this user's objects share by its name.
template <PlainData Block>
class NamedBlock : public CSQDObject {
 public:
  NamedBlock(const CString& tag, const CString& prefix, int readOnly)
      : CSQDObject(sizeof(Block), tag, prefix, readOnly) {}

  /// Keeps `named` alive. An onlooker may only load through the result.
  static std::shared_ptr<Block> Share(const std::shared_ptr<NamedBlock>& named) {
    return {named, reinterpret_cast<Block*>(const_cast<std::byte*>(named->Bytes().data()))};
  }
  Role GetRole() const {
    if (IsCreator()) return Role::Creator;
    return IsReadOnly() ? Role::Onlooker : Role::Editor;
  }
};

/// A stored record that is private, shared by its name, or part of a live run. Only its creator
/// loads it in `OnConvert`.
template <PlainData Block>
class LiveRecord : public CQDObject {
 public:
  /// Takes a new snapshot. Returns 1.
  int ReMapViewOfFile() {
    if (m_role != Role::Creator) CopyShared(*m_shared, m_snapshot);
    return 1;
  }

  /// Empty unless the record is shared by its name.
  const CString& MapName() const { return m_name; }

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
  LiveRecord(const CString& tag, const CString& prefix, int readOnly) {
    const auto named = std::make_shared<NamedBlock<Block>>(tag, prefix, readOnly);
    m_name = named->MapName();
    Attach(NamedBlock<Block>::Share(named), named->GetRole());
  }
  LiveRecord(const LiveRecord& other)
      : CQDObject(other), m_shared(std::make_shared<Block>(other.Seen())) {}
  LiveRecord& operator=(const LiveRecord& other) {
    m_snapshot = other.Seen();
    Target() = m_snapshot;
    return *this;
  }

  bool IsCreator() const { return m_role == Role::Creator; }
  bool IsOnlooker() const { return m_role == Role::Onlooker; }
  const Block& Shared() const { return *m_shared; }
  const Block& Seen() const { return IsCreator() ? *m_shared : m_snapshot; }
  Block& Seen() { return IsCreator() ? *m_shared : m_snapshot; }
  /// Where setters write.
  Block& Target() { return IsOnlooker() ? m_snapshot : *m_shared; }
  const Block& Target() const { return IsOnlooker() ? m_snapshot : *m_shared; }

 private:
  std::shared_ptr<Block> m_shared = std::make_shared<Block>();
  Role m_role = Role::Creator;
  Block m_snapshot;
  CString m_name;
};

}  // namespace Vexmoor::detail
