// The smallest documents that exercise the base: a note, a folder of two notes, a compound note.
#pragma once

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/document.h"
#include "vexmoor/core/storage_tools.h"

namespace Vexmoor::test {

/// A text and, from revision 40 on, a number.
class Note : public CBaseIO {
 public:
  // The default for notes opened by path, which may ask for another type; an embedded note has no
  // such choice.
  static constexpr WORD kType = DocumentType::kSequence;

  explicit Note(const CString& path = {}, const OpenOptions& options = {}, WORD type = kType)
      : CBaseIO(path, type, options) {
    // Runs in this body because Note's members exist and virtual calls reach its overrides only
    // now; inside the CBaseIO constructor neither would hold.
    OnInitialStartup();
  }
  Note(const CBaseIO* parent, std::int64_t offset) : CBaseIO(parent, kType, offset) {
    OnInitialStartup();
  }
  // Finishing in ~CBaseIO would be too late, since the members and overrides of Note are gone by
  // then.
  ~Note() override { OnFinish(0); }

  using CBaseIO::IgnoreLocks;
  using CBaseIO::IsWindowed;

  // The new text is set before SaveChanges. The result is kept in a local because AbortChanges
  // must follow the save whether it worked or not.
  int Save(const CString& newText) {
    text = newText;
    SaveChanges();
    const int result = SaveToDisk();
    AbortChanges();
    return result;
  }

  CString text;
  int number = 0;

 private:
  int OnCreate() override {
    // A created note differs in this way from one that was loaded with an empty text.
    text = u"new";
    return 1;
  }
  void Transfer(Archive& ar) override {
    ar.String(text);
    // Data of revision 39 ends after the text, and number then stays as it was, 0 in a fresh note.
    if (ar.Since(40)) ar.Value(number);
  }
};

class Folder : public CBaseIO {
 public:
  static constexpr WORD kType = DocumentType::kQuantitationBrackets;

  Folder(const CString& path, int readOnly) : CBaseIO(path, kType, {.readOnly = readOnly}) {
    OnInitialStartup();
  }
  ~Folder() override { OnFinish(0); }

  using CBaseIO::IgnoreLocks;

  // Both notes are built with an empty path and have run their own startup before the Folder
  // constructor's body begins; they finish after ~Folder's body.
  Note first;
  Note second;
  int last = 0;

 private:
  int OnCreate() override { return 1; }
  void Transfer(Archive& ar) override {
    // The order is fixed: texts vary in length, so the second note can be found only after the
    // first has been read through.
    first.TransferEmbedded(ar);
    second.TransferEmbedded(ar);
    if (ar.Since(66)) ar.Value(last);
  }
};

/// A text in the stream "Data".
class CompoundNote : public CBaseIO {
 public:
  static constexpr WORD kType = DocumentType::kInstrumentMethod;

  CompoundNote(IStorage* storage, const CString& path, int readOnly = 0)
      : CBaseIO(storage, path, kType, {.readOnly = readOnly}) {
    OnInitialStartup();
  }
  ~CompoundNote() override { OnFinish(0); }

  int Save(const CString& newText) {
    text = newText;
    SaveChanges();
    const int result = SaveToDisk();
    AbortChanges();
    return result;
  }

  CString text;
  // Makes OnSave report failure once "Data" has already been rewritten, the moment when a save is
  // half done.
  bool failsAfterWriting = false;

 private:
  int OnCreate() override { return 1; }
  // Only an absent stream means a new note and returns 0; other failures throw, so an unreadable
  // note is not mistaken for an empty one.
  int OnConvert(IStorage* storage, DWORD offset, int /*readOnly*/, WORD revision) override {
    Ref<IStream> stream;
    const HRESULT status = storage->OpenStream(u"Data", kReadElementMode, stream.Put());
    if (status == STG_E_FILENOTFOUND) return 0;  // a new note
    ThrowIfFailed(status);
    Archive ar = Archive::Reader(*stream, offset, revision);
    ar.String(text);
    return static_cast<int>(ar.Position());
  }
  int OnSave(IStorage* storage) override {
    Ref<IStream> stream;
    // STGM_CREATE replaces an existing stream, so a shorter text leaves no tail of the longer one
    // behind.
    ThrowIfFailed(storage->CreateStream(
        u"Data", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, stream.Put()));
    Archive::Writer(*stream).String(text);
    return !failsAfterWriting;
  }
};

/// An audit trail as the whole content of the stream "AuditData", as method storages keep theirs.
class AuditedStorage : public CBaseIO {
 public:
  // The path is empty because the document lives entirely in the storage it is given.
  explicit AuditedStorage(IStorage* storage)
      : CBaseIO(storage, {}, DocumentType::kMethodStorage, {}) {
    OnInitialStartup();
  }
  ~AuditedStorage() override { OnFinish(0); }

  /// Adds an entry and saves.
  int Save(const CString& comment) {
    CAuditData entry;
    entry.Comment(comment);
    // The entry has to be in the trail before the save, since OnSave writes the trail as a whole
    // and not just what was added.
    trail.AddAudit(entry);
    SaveChanges();
    const int result = SaveToDisk();
    AbortChanges();
    return result;
  }

  CAuditTrail trail;

 private:
  int OnCreate() override { return 1; }
  int OnConvert(IStorage* storage, DWORD offset, int /*readOnly*/, WORD revision) override {
    Ref<IStream> stream;
    const HRESULT status = storage->OpenStream(u"AuditData", kReadElementMode, stream.Put());
    // A storage without the stream starts with an empty trail.
    if (status == STG_E_FILENOTFOUND) return 0;
    ThrowIfFailed(status);
    Archive ar = Archive::Reader(*stream, offset, revision);
    // The trail reads itself through the same archive, so the position returned below includes it.
    ar.Record(trail);
    return static_cast<int>(ar.Position());
  }
  int OnSave(IStorage* storage) override {
    Ref<IStream> stream;
    ThrowIfFailed(storage->CreateStream(
        u"AuditData", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, stream.Put()));
    Archive::Writer(*stream).Record(trail);
    return 1;
  }
};

}  // namespace Vexmoor::test
