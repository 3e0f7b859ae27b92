#include "vexmoor/platform/compound/tree.h"

#include "vexmoor/platform/exception.h"

namespace Vexmoor::detail::compound {

HRESULT StorageStatusOf(const std::exception& fault, HRESULT otherwise) {
  if (dynamic_cast<const CCorruptFileException*>(&fault)) return STG_E_DOCFILECORRUPT;
  switch (ErrorOf(fault)) {
    case SystemError::kFileNotFound: return STG_E_FILENOTFOUND;
    case SystemError::kPathNotFound: return STG_E_PATHNOTFOUND;
    case SystemError::kTooManyOpenFiles: return STG_E_TOOMANYOPENFILES;
    case SystemError::kAccessDenied:
    case SystemError::kWriteProtect: return STG_E_ACCESSDENIED;
    case SystemError::kNotEnoughMemory: return STG_E_INSUFFICIENTMEMORY;
    case SystemError::kSharingViolation: return STG_E_SHAREVIOLATION;
    case SystemError::kFileExists: return STG_E_FILEALREADYEXISTS;
    case SystemError::kDiskFull:
    case SystemError::kFileTooLarge: return STG_E_MEDIUMFULL;
    case SystemError::kNameTooLong: return STG_E_INVALIDNAME;
    default: return otherwise;
  }
}

void Tree::Commit() {
  if (!changed) return;
  Bytes image = WriteImage(*root);
  if (file) file->Replace(image);
  committed = std::move(image);
  changed = false;
}

void Tree::Revert() {
  if (changed) {
    *root = committed.empty() ? Element() : ReadImage(committed);
  } else {
    *root = *root->Clone();  // only to end the open elements
  }
  changed = false;
}

void Tree::Close() noexcept {
  const std::lock_guard lock(mutex);
  const DWORD lastError = GetLastError();
  try {
    if (file) Commit();
  } catch (const std::exception&) {
    SetLastError(lastError);
  }
  root.reset();
  file.reset();
}

Handle::Handle(std::shared_ptr<Tree> tree, const std::shared_ptr<Element>& element, CString name,
               OpenMode mode)
    : m_tree(std::move(tree)), m_element(element), m_name(std::move(name)), m_mode(mode) {
  element->isOpen = true;
}

Handle::~Handle() {
  const std::lock_guard lock(m_tree->mutex);
  if (const auto element = m_element.lock()) element->isOpen = false;
}

HRESULT Handle::Stat(STATSTG* description) const {
  if (!description) return STG_E_INVALIDPOINTER;
  return Use([&](const Element& element) {
    *description = Describe(m_name, element);
    return S_OK;
  });
}

STATSTG Describe(const CString& name, const Element& element) {
  return {name, element.isStream ? STGTY_STREAM : STGTY_STORAGE, element.bytes.size()};
}

}  // namespace Vexmoor::detail::compound
