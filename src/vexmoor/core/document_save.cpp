// How a document is saved without ever putting its previous version at risk.
#include "vexmoor/core/checksum.h"
#include "vexmoor/core/document.h"
#include "vexmoor/core/file_names.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/replacement_file.h"

namespace Vexmoor {
namespace {

/// Runs `attempt`; when that throws or returns 0, also `undo`.
int OrElse(const auto& attempt, const auto& undo) {
  try {
    if (attempt()) return 1;
  } catch (...) {
    undo();
    throw;
  }
  undo();
  return 0;
}

bool IsRootOf(IStorage* storage, const CString& path) {
  STATSTG root;
  return storage && Succeeded(storage->Stat(&root)) &&
         CanonicalPath(root.pwcsName.ToPath()) == CanonicalPath(path.ToPath());
}

/// Gives the streams directly in `storage`, which are all that a save writes, their contents in
/// `backup` again, and removes those that it lacks.
void Restore(IStorage& storage, IStorage& backup) {
  Ref<IEnumSTATSTG> elements;
  if (Failed(storage.EnumElements(elements.Put()))) return;
  for (STATSTG element; elements->Next(1, &element, nullptr) == S_OK;) {
    const CString& name = element.pwcsName;
    if (element.type == STGTY_STREAM &&
        backup.MoveElementTo(name, &storage, name, STGMOVE_COPY) == STG_E_FILENOTFOUND) {
      storage.DestroyElement(name);
    }
  }
}

}  // namespace

int CBaseIO::SaveToDisk() {
  const bool parentDecides = m_state.embedded && FileHandle();
  return (parentDecides || CanSave()) && OnFinish(0) != 0;
}

int CBaseIO::OnFinish(int partial) {
  const bool parentDecides = m_state.embedded && FileHandle();
  if (m_state.headerOnly || !m_state.saveChanges || (m_state.readOnly && !parentDecides)) return 1;
  if (m_state.unreadable && (!m_state.nameChanged || m_state.form == Form::ClientStorage)) return 0;

  if (m_state.errorPasses) {
    SetError({});
    m_state.errorFlag = false;
  }
  const bool hadError = IsError();
  DWORD cause = SystemError::kNone;
  try {
    ResetErrorCode();
    if (Save(partial)) return 1;
    cause = GetLastError();
  } catch (const std::exception& fault) {
    cause = ErrorOf(fault);
  }
  if (!IsError()) {
    SetError(cause ? ErrorValue::Bare(cause) : ErrorValue::Fatal(DocumentError::kCannotCreate));
  }
  m_state.errorPasses = !hadError;
  return 0;
}

int CBaseIO::Save(int partial) {
  if (m_state.embedded && m_state.form != Form::ClientStorage) return SaveEmbedded(partial);
  return m_state.form == Form::Flat ? SaveFlat(partial) : SaveCompound();
}

void CBaseIO::StampHeader(bool newFile) {
  m_header.Unshare();  // the others still have the previous version open
  m_header.IsReadOnly(false);
  if (m_state.unreadable) m_header.Edit() = {};  // those bytes were another document's, or none's
  if (m_state.embedded || FileType() == 0) StampFileType();
  m_header.UpdateHeader(newFile);
  m_header.CRC(0);
}

void CBaseIO::MarkSaved(std::int64_t end) {
  m_state.end = end;
  m_state.isNew = m_state.nameChanged = m_state.unreadable = m_state.unstamped = false;
}

int CBaseIO::WriteFlat(File& file, int partial) {
  file.Write(m_header.Bytes());
  FileHandle(&file);
  const int result = OrElse([&] { return OnSave(partial); }, [this] { FileHandle(nullptr); });
  FileHandle(nullptr);
  return result;
}

int CBaseIO::SaveFlat(int partial) {
  ReplacementFile replacement(FileName().ToPath());
  File& file = replacement.Get();
  const CHeader before = m_header;
  StampHeader(m_state.nameChanged || !FileExists(replacement.Target()));

  const auto write = [&] {
    if (!WriteFlat(file, partial)) return false;
    m_header.CRC(detail::ChecksumOf(m_header.Get(), file));
    file.WriteAt(0, m_header.Bytes());
    replacement.Commit();
    return true;
  };
  const auto keepEvidence = [&] {
    m_header = before;
    replacement.KeepAs(detail::CorruptedFileName(FileName()).ToPath());
  };
  if (!OrElse(write, keepEvidence)) return 0;

  MarkSaved(file.SignedPosition());
  m_header.ShareWithOpenersOf(file);
  return 1;
}

int CBaseIO::SaveEmbedded(int partial) {
  File* file = FileHandle();
  if (!file) return 0;
  AbortChanges();  // the parent's file is not ours to come back to
  StampHeader(m_state.nameChanged);
  if (!WriteFlat(*file, partial)) return 0;
  MarkSaved(file->SignedPosition());
  return 1;
}

void CBaseIO::TransferEmbedded(Archive& ar) {
  m_header.Unshare();
  m_state.embedded = true;
  AbortChanges();
  if (ar.Reading()) return ReadEmbedded(ar);
  StampHeader(m_state.nameChanged);
  ar.Value(m_header.Edit());
  Transfer(ar);
  m_state.isNew = m_state.nameChanged = false;
}

int CBaseIO::WriteCompound(IStorage& storage) {
  const auto writeHeader = [&] {
    if (m_header.OnSave(&storage)) return;
    throw COleException(static_cast<HRESULT>(m_header.GetErrorCode()));
  };
  if (!OnSave(&storage)) return 0;
  writeHeader();  // its stream's name is part of the checksum
  m_header.CRC(detail::ChecksumOf(m_header.Get(), storage));
  writeHeader();
  ThrowIfFailed(storage.Commit());
  return 1;
}

int CBaseIO::SaveCompound() {
  const bool ours = m_state.form == Form::OwnStorage;
  const bool elsewhere = ours && !IsRootOf(m_state.storage.Get(), FileName());

  // A client's storage may hold changes of the client's own, which reverting would lose.
  Ref<IStorage> backup;
  Ref<IStorage> target = m_state.storage;
  if (!ours) {
    ThrowIfFailed(StgCreateInMemory(backup.Put()));
    ThrowIfFailed(target->CopyTo(backup.Get()));
  } else if (elsewhere) {
    constexpr DWORD kMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    ThrowIfFailed(StgCreateDocfile(FileName(), kMode, target.Put()));
  }

  const CHeader before = m_header;
  const auto write = [&] {
    if (elsewhere && m_state.storage) ThrowIfFailed(m_state.storage->CopyTo(target.Get()));
    StampHeader(m_state.isNew || elsewhere);
    return WriteCompound(*target);
  };
  const auto discard = [&] {
    m_header = before;
    if (ours) {
      target->Revert();
    } else {
      Restore(*target, *backup);
    }
  };
  if (!OrElse(write, discard)) return 0;

  m_state.storage = target;
  MarkSaved(m_state.end);
  return 1;
}

}  // namespace Vexmoor
