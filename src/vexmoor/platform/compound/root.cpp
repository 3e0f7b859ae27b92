// The ways to come by a root storage.
#include "vexmoor/platform/compound/tree.h"

namespace Vexmoor {
namespace {

using namespace detail::compound;

/// Makes a root of the tree that `HRESULT fill(Tree&)` prepares.
template <class Fill>
HRESULT MakeRoot(OpenMode mode, IStorage** root, Fill fill) {
  if (!root) return STG_E_INVALIDPOINTER;
  *root = nullptr;
  if (!mode.IsValid()) return STG_E_INVALIDFLAG;
  // The interface reports by status, so whatever `fill` or NewRoot throws as a standard exception
  // is turned into one here.
  try {
    const auto tree = std::make_shared<Tree>();
    const HRESULT status = fill(*tree);
    // The caller gets a root only after success; until then `*root` stays null.
    if (Succeeded(status)) *root = NewRoot(tree, mode);
    return status;
  } catch (const std::exception& fault) {
    return StorageStatusOf(fault, STG_E_READFAULT);
  }
}

HRESULT Load(Tree& tree, ByteView image, OpenMode mode) {
  // An empty image ends here too, which is how OpenAndRead reports a file of another kind.
  if (!HasSignature(image)) return STG_E_FILEALREADYEXISTS;
  *tree.root = ReadImage(image);
  // Only a root open for writing keeps the image it was loaded from.
  if (mode.Writes()) tree.committed.assign(image.begin(), image.end());
  return S_OK;
}

}  // namespace

HRESULT StgIsStorageFile(const CString& path) {
  try {
    return HasSignature(File::Open(path.ToPath(), File::Mode::Read)) ? S_OK : S_FALSE;
  } catch (const std::exception& fault) {
    return StorageStatusOf(fault, STG_E_READFAULT);
  }
}

HRESULT StgOpenStorage(const CString& path, DWORD mode, IStorage** root) {
  return MakeRoot({mode}, root, [&](Tree& tree) {
    tree.path = path;
    // The tree owns the claim, which is made before the contents are read.
    tree.file = std::make_unique<ClaimedFile>(path.ToPath(), OpenMode{mode});
    return Load(tree, tree.file->OpenAndRead(), {mode});
  });
}

HRESULT StgCreateDocfile(const CString& path, DWORD mode, IStorage** root) {
  return MakeRoot({mode}, root, [&](Tree& tree) {
    // MakeRoot has already found the mode valid, but a new file also needs one that writes.
    if (!OpenMode{mode}.Writes()) return STG_E_INVALIDFLAG;
    tree.path = path;
    tree.file = std::make_unique<ClaimedFile>(path.ToPath(), OpenMode{mode});
    tree.file->Create();
    // Nothing of the new tree is in the file yet, so it counts as changed from the start.
    tree.changed = true;
    return S_OK;
  });
}

HRESULT StgCreateInMemory(IStorage** root) {
  return MakeRoot({STGM_READWRITE}, root, [](Tree&) { return S_OK; });
}

HRESULT StgOpenInMemory(ByteView image, DWORD mode, IStorage** root) {
  return MakeRoot({mode}, root, [&](Tree& tree) { return Load(tree, image, {mode}); });
}

}  // namespace Vexmoor
