// Copying and listing the elements of compound files.
//
// A result is `S_OK`, `S_FALSE` when there was nothing to do, or the status of the storage call
// that failed. Lists are appended to. Storages handed in stay the caller's.
#pragma once

#include <vector>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/storage.h"
#include "vexmoor/platform/string_array.h"

namespace Vexmoor {

/// The modes in which a compound file and its elements are read.
inline constexpr DWORD kReadRootMode = STGM_READ | STGM_SHARE_DENY_WRITE;
inline constexpr DWORD kReadElementMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

/// Copies the named elements of a compound file into a new temporary one, which the caller deletes.
/// Without names there is no file and `temporaryPath` is empty.
///
/// On failure this throws a `CString*` with the message, which the catcher deletes. When only some
/// elements could not be copied, `temporaryPath` names a file with the others.
void CreateTmpStgFromExistingStg(const CString& sourcePath, const CStringArray& names,
                                 CString& temporaryPath);

/// Copies the storage or stream `name`, replacing one of that name in `destination`.
HRESULT CopySubStorage(IStorage* source, IStorage* destination, const CString& name);
/// The same between two files. The destination is created if it is missing; if it is not, and
/// `failIfExists` is set, the result is `STG_E_FILEALREADYEXISTS`.
HRESULT CopySubStorage(const CString& sourcePath, const CString& destinationPath,
                       const CString& name, int failIfExists);

/// These list the storages at every depth, each directly before those within it. `names` may be
/// null.
HRESULT EnumSubStgsRecursive(IStorage* storage, CStringArray* names);
HRESULT EnumSubStgs(IStorage* parent, const CString& name, CStringArray* names);
HRESULT EnumSubStgs(const CString& path, CStringArray* names);

/// Lists the storages directly in `storage`.
HRESULT EnumSubStgsNoRecursion(IStorage& storage, CStringArray& names);

/// Lists and opens the storages directly in `storage`; the caller releases each. After a failure
/// both lists are as they were.
HRESULT OpenAllSubStgsNoRecursion(IStorage& storage, CStringArray& names,
                                  std::vector<IStorage*>& storages);

}  // namespace Vexmoor
