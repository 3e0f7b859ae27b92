/*
 * Hands out descriptions of a storage's children, all taken when the enumerator is made, so that
 * later changes to the storage do not show.
 */
#include "vexmoor/platform/compound/tree.h"

namespace Vexmoor::detail::compound {
namespace {

class Enumerator final : public Counted<IEnumSTATSTG> {
 public:
  explicit Enumerator(const Element& storage) {
    for (const auto& [name, child] : storage.children) m_elements.push_back(Describe(name, *child));
  }

  HRESULT Next(DWORD count, STATSTG* elements, DWORD* fetched) override {
    if (fetched) *fetched = 0;
    if (!elements) return STG_E_INVALIDPOINTER;
    // Held for the whole batch, so that two callers never get the same entry from one pass.
    const std::lock_guard lock(m_mutex);
    DWORD given = 0;
    while (given < count && m_next < m_elements.size()) elements[given++] = m_elements[m_next++];
    if (fetched) *fetched = given;
    // Asking for 5 with 3 left gives 3 and S_FALSE; asking for 0 gives S_OK.
    return given == count ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    const std::lock_guard lock(m_mutex);
    m_next = 0;
    return S_OK;
  }

 private:
  std::mutex m_mutex;
  std::vector<STATSTG> m_elements;
  std::size_t m_next = 0;
};

}  // namespace

IEnumSTATSTG* NewEnumerator(const Element& storage) { return new Enumerator(storage); }

}  // namespace Vexmoor::detail::compound
