// What the storages and streams of one root share.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "vexmoor/platform/compound/claimed_file.h"
#include "vexmoor/platform/compound/element.h"
#include "vexmoor/platform/compound/open_mode.h"
#include "vexmoor/platform/storage.h"

namespace Vexmoor::detail::compound {

/// The storage status that stands for `fault`; `otherwise` for a file fault that has none.
HRESULT StorageStatusOf(const std::exception& fault, HRESULT otherwise);

/// The elements of one root, and the file they came from. `mutex` guards it all.
struct Tree {
  /// These throw.
  void Commit();
  void Revert();
  /// Commits if it can, and lets go of the elements and the file.
  void Close() noexcept;

  std::mutex mutex;
  CString path;
  std::shared_ptr<Element> root = std::make_shared<Element>();
  /// Null for a root in memory.
  std::unique_ptr<ClaimedFile> file;
  /// The image to revert to; empty when that is the empty tree.
  Bytes committed;
  bool changed = false;
};

template <class Interface>
class Counted : public Interface {
 public:
  DWORD AddRef() final { return ++m_references; }
  DWORD Release() final {
    const DWORD left = --m_references;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<DWORD> m_references = 1;
};

/// An element for as long as it is open. It is made with the tree's mutex held.
class Handle {
 public:
  Handle(std::shared_ptr<Tree> tree, const std::shared_ptr<Element>& element, CString name,
         OpenMode mode);
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle();

  const std::shared_ptr<Tree>& GetTree() const { return m_tree; }
  /// Null once the element is gone. Only for use under the mutex.
  std::shared_ptr<Element> GetElement() const { return m_element.lock(); }
  OpenMode Mode() const { return m_mode; }
  HRESULT Stat(STATSTG* description) const;

  /// Runs `HRESULT action(Element&)` under the mutex, if the element still exists, and turns what
  /// it throws into a status.
  template <class Action>
  HRESULT Use(Action action) const {
    const std::lock_guard lock(m_tree->mutex);
    const std::shared_ptr<Element> element = m_element.lock();
    if (!element) return STG_E_REVERTED;
    try {
      return action(*element);
    } catch (const std::exception& fault) {
      return StorageStatusOf(fault, STG_E_WRITEFAULT);
    }
  }

  /// As `Use`, for an action that needs read access.
  template <class Action>
  HRESULT Read(Action action) const {
    return m_mode.Reads() ? Use(action) : STG_E_ACCESSDENIED;
  }

  /// As `Use`, for an action that changes the tree when it succeeds.
  template <class Action>
  HRESULT Change(Action action) const {
    if (!m_mode.Writes()) return STG_E_ACCESSDENIED;
    return Use([&](Element& element) {
      const HRESULT status = action(element);
      if (Succeeded(status)) m_tree->changed = true;
      return status;
    });
  }

 private:
  std::shared_ptr<Tree> m_tree;
  std::weak_ptr<Element> m_element;
  CString m_name;
  OpenMode m_mode;
};

STATSTG Describe(const CString& name, const Element& element);

/// These give the caller one reference.
IStorage* NewRoot(const std::shared_ptr<Tree>& tree, OpenMode mode);
IStream* NewStream(const std::shared_ptr<Tree>& tree, const std::shared_ptr<Element>& element,
                   const CString& name, OpenMode mode);
IEnumSTATSTG* NewEnumerator(const Element& storage);

}  // namespace Vexmoor::detail::compound
