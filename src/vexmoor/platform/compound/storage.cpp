/*
 * Implements storages as handles on elements of a shared tree. A call checks its request first and
 * then passes its work as a lambda to m_handle, which runs it on the element. Children get the
 * same tree and stand one level deeper than their parent; the storage at level 0 is the root, and
 * it alone commits, reverts or closes the tree. Copying and moving take two steps, a clone from
 * the source and then a change to the destination.
 */
#include "vexmoor/platform/compound/tree.h"

namespace Vexmoor::detail::compound {
namespace {

bool IsValidName(const CString& name) {
  using namespace std::string_view_literals;
  // The `sv` suffix gives the set its full length, so that the zero character is refused as well;
  // as a plain C string the set would end before it.
  return !name.IsEmpty() && name.GetLength() <= kMaxNameLength &&
         name.View().find_first_of(u"/\\:!\0"sv) == std::u16string_view::npos;
}

std::shared_ptr<Element> Find(const Element& storage, const CString& name) {
  const auto found = storage.children.find(name);
  return found != storage.children.end() ? found->second : nullptr;
}

/// Replaces an element of that name, and with it the name's spelling.
void Put(Element& storage, const CString& name, std::shared_ptr<Element> element) {
  // Without this, emplace would find the name taken and leave both the old element and the old key
  // in place.
  storage.children.erase(name);
  storage.children.emplace(name, std::move(element));
}

// Storages of the same name are joined, and any other clash replaces the target's element: A with
// x merged into A with y gives A with both. Children are put in without copying, so `source` must
// be a clone that nobody else uses.
void Merge(const Element& source, Element& target) {
  target.attributes = source.attributes;
  for (const auto& [name, child] : source.children) {
    const auto existing = Find(target, name);
    if (existing && !existing->isStream && !child->isStream) {
      Merge(*child, *existing);
    } else {
      Put(target, name, child);
    }
  }
}

class Storage final : public Counted<IStorage> {
 public:
  Storage(const std::shared_ptr<Tree>& tree, const std::shared_ptr<Element>& element,
          const CString& name, OpenMode mode, int depth)
      : m_handle(tree, element, name, mode), m_depth(depth) {}

  ~Storage() override {
    // The other storages of the tree leave it open when they go.
    if (IsRoot()) m_handle.GetTree()->Close();
  }

  HRESULT CreateStream(const CString& name, DWORD mode, IStream** stream) override {
    return Create(name, {mode}, stream);
  }
  HRESULT OpenStream(const CString& name, DWORD mode, IStream** stream) override {
    return Open(name, {mode}, stream);
  }
  HRESULT CreateStorage(const CString& name, DWORD mode, IStorage** storage) override {
    return Create(name, {mode}, storage);
  }
  HRESULT OpenStorage(const CString& name, DWORD mode, IStorage** storage) override {
    return Open(name, {mode}, storage);
  }

  HRESULT DestroyElement(const CString& name) override {
    return m_handle.Change(
        [&](Element& self) { return self.children.erase(name) > 0 ? S_OK : STG_E_FILENOTFOUND; });
  }

  HRESULT EnumElements(IEnumSTATSTG** elements) override {
    if (!elements) return STG_E_INVALIDPOINTER;
    *elements = nullptr;
    return m_handle.Read([&](const Element& self) {
      *elements = NewEnumerator(self);
      return S_OK;
    });
  }

  HRESULT Stat(STATSTG* description) override { return m_handle.Stat(description); }

  // Both copies go by way of a clone, so that no two trees are ever locked at once.
  HRESULT CopyTo(IStorage* destination) override {
    const auto* target = dynamic_cast<const Storage*>(destination);
    // The cast gives null both for a null destination and for a storage of another implementation.
    if (!target) return STG_E_INVALIDPOINTER;
    std::shared_ptr<Element> copy;
    const HRESULT status = CloneFor(*target, nullptr, copy);
    if (Failed(status)) return status;
    return target->m_handle.Change([&](Element& into) {
      // The copy's own level merges with the target's, so only the levels below it count: at depth
      // 100 a height of 28 still fits, and 29 does not.
      if (target->m_depth + copy->Height() > kMaxDepth) return STG_E_MEDIUMFULL;
      Merge(*copy, into);
      return S_OK;
    });
  }

  HRESULT MoveElementTo(const CString& name, IStorage* destination, const CString& newName,
                        DWORD flags) override {
    const auto* target = dynamic_cast<const Storage*>(destination);
    if (!target) return STG_E_INVALIDPOINTER;
    if (flags != STGMOVE_COPY && flags != STGMOVE_MOVE) return STG_E_INVALIDFLAG;
    // Tested before the copy is made, so that a refused move leaves nothing behind in the
    // destination.
    if (flags == STGMOVE_MOVE && !m_handle.Mode().Writes()) return STG_E_ACCESSDENIED;
    if (!IsValidName(newName)) return STG_E_INVALIDNAME;
    std::shared_ptr<Element> copy;
    HRESULT status = CloneFor(*target, &name, copy);
    if (Failed(status)) return status;
    status = target->m_handle.Change([&](Element& into) {
      // Here the element itself takes up a level, hence `>=`: at depth 100 a height of 27 reaches
      // level 128, and 28 is refused.
      if (target->m_depth + copy->Height() >= kMaxDepth) return STG_E_MEDIUMFULL;
      // Putting the copy there would destroy its source, as when x from A is moved to the root
      // under the name A. A new name that differs only in case, within one storage, is refused for
      // the same reason.
      if (WouldReplaceSource(*target, Find(into, newName), name)) return STG_E_ACCESSDENIED;
      Put(into, newName, copy);
      return S_OK;
    });
    // The source goes only once the copy is in place, so a failure before that loses nothing.
    return Succeeded(status) && flags == STGMOVE_MOVE ? DestroyElement(name) : status;
  }

  HRESULT Commit() override { return OnRoot(&Tree::Commit); }
  HRESULT Revert() override { return OnRoot(&Tree::Revert); }

 private:
  bool IsRoot() const { return m_depth == 0; }
  bool SharesTree(const Storage& other) const {
    return m_handle.GetTree() == other.m_handle.GetTree();
  }

  HRESULT OnRoot(void (Tree::*operation)()) {
    return m_handle.Use([&](const Element&) {
      // On a storage below the root this does nothing and still reports success.
      if (IsRoot()) (*m_handle.GetTree().*operation)();
      return S_OK;
    });
  }

  template <class Interface>
  HRESULT CheckRequest(OpenMode mode, Interface** result) const {
    if (!result) return STG_E_INVALIDPOINTER;
    *result = nullptr;
    if (!mode.IsValid()) return STG_E_INVALIDFLAG;
    const OpenMode own = m_handle.Mode();
    // A child can be given no right that its parent was opened without.
    const bool asksMore = (mode.Reads() && !own.Reads()) || (mode.Writes() && !own.Writes());
    return asksMore ? STG_E_ACCESSDENIED : S_OK;
  }

  template <class Interface>
  Interface* NewChild(const std::shared_ptr<Element>& child, const CString& name, OpenMode mode) {
    if constexpr (std::is_same_v<Interface, IStream>) {
      return NewStream(m_handle.GetTree(), child, name, mode);
    } else {
      return new Storage(m_handle.GetTree(), child, name, mode, m_depth + 1);
    }
  }

  template <class Interface>
  HRESULT Open(const CString& name, OpenMode mode, Interface** result) {
    if (const HRESULT status = CheckRequest(mode, result); Failed(status)) return status;
    return m_handle.Use([&](const Element& self) {
      // The name is looked up before it is judged, so an element read from a file can be opened
      // even if Create would refuse its name.
      const auto found = self.children.find(name);
      if (found == self.children.end()) {
        return IsValidName(name) ? STG_E_FILENOTFOUND : STG_E_INVALIDNAME;
      }
      const auto& [storedName, child] = *found;
      if (child->isStream != std::is_same_v<Interface, IStream>) return STG_E_FILENOTFOUND;
      if (child->isOpen) return STG_E_ACCESSDENIED;
      *result = NewChild<Interface>(child, storedName, mode);
      return S_OK;
    });
  }

  template <class Interface>
  HRESULT Create(const CString& name, OpenMode mode, Interface** result) {
    if (const HRESULT status = CheckRequest(mode, result); Failed(status)) return status;
    if (!IsValidName(name)) return STG_E_INVALIDNAME;
    // Children of a storage at level 127 are the last that fit.
    if (m_depth >= kMaxDepth) return STG_E_MEDIUMFULL;
    return m_handle.Change([&](Element& self) {
      if (!mode.Replaces() && self.children.contains(name)) return STG_E_FILEALREADYEXISTS;
      const auto child = std::make_shared<Element>();
      child->isStream = std::is_same_v<Interface, IStream>;
      // The tree must own the element before an object is opened on it.
      Put(self, name, child);
      *result = NewChild<Interface>(child, name, mode);
      return S_OK;
    });
  }

  /// Clones the child `name` or, without one, this storage, unless `target` lies within it.
  HRESULT CloneFor(const Storage& target, const CString* name, std::shared_ptr<Element>& copy) {
    return m_handle.Read([&](const Element& self) {
      // The plain pointer stays valid after Find's result is gone, because the storage still holds
      // the child.
      const Element* source = name ? Find(self, *name).get() : &self;
      if (!source) return STG_E_FILENOTFOUND;
      const auto into = SharesTree(target) ? target.m_handle.GetElement() : nullptr;
      // A storage cannot be copied into itself or anything below it. In separate trees this cannot
      // arise, so `into` is then null.
      if (into && source->Contains(*into)) return STG_E_ACCESSDENIED;
      copy = source->Clone();
      return S_OK;
    });
  }

  /// Whether `replaced`, an element of `target`, is or holds our child `name`.
  bool WouldReplaceSource(const Storage& target, const std::shared_ptr<Element>& replaced,
                          const CString& name) const {
    if (!replaced || !SharesTree(target)) return false;
    const auto self = m_handle.GetElement();
    // Our own element may be gone by now, and then there is no source left to protect.
    const auto source = self ? Find(*self, name) : nullptr;
    return source && replaced->Contains(*source);
  }

  Handle m_handle;
  int m_depth;
};

}  // namespace

IStorage* NewRoot(const std::shared_ptr<Tree>& tree, OpenMode mode) {
  return new Storage(tree, tree->root, tree->path, mode, 0);
}

}  // namespace Vexmoor::detail::compound
