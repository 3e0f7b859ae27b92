#pragma once

#include <cstdint>
#include <memory>

#include "vexmoor/core/archive.h"
#include "vexmoor/core/error_value.h"
#include "vexmoor/core/header.h"
#include "vexmoor/platform/file_mapping.h"
#include "vexmoor/platform/named_mutex.h"
#include "vexmoor/platform/storage.h"

namespace Vexmoor {

/// How a document is opened.
struct OpenOptions {
  int readOnly = 0;
  /// Never takes over an existing file; a raw file is removed again unless it is saved.
  int temporary = 0;
  /// Where the file exists, a writable document is a new one under a time-stamped name.
  int uniqueName = 0;
  /// Reads nothing but the header, of whichever type, and never saves.
  int headerOnly = 0;
  /// Where the header lies; anywhere but 0, the document is embedded in another.
  std::int64_t startOffset = 0;
};

/// The base of every document: its file or storage, its header, its error value and its saving.
///
/// Constructing a document opens it. That does not throw: ask `IsError`. A missing or empty file is
/// a new document, except that a missing file cannot be opened read-only. Nothing is written until
/// `SaveChanges` has been called; then `SaveToDisk` and the destructor save. A save that fails, or
/// is cut short, leaves the previous file as it was, and a file that could not be read is not saved
/// over. One thread at a time uses a document, but that a raw file may be saved while other threads
/// write to it through a device writer that they share.
///
/// A derived document describes its content in `Transfer`, ends its constructors with
/// `OnInitialStartup()` and begins its destructor with `OnFinish(0)`.
class CBaseIO {
 public:
  virtual ~CBaseIO();

  const CString& FileName() const { return m_state.fileName; }
  /// Another name makes the next save a "save as", for which all but a raw file become writable.
  void FileName(const CString& path);
  CHeader& Header() { return m_header; }
  const CHeader& Header() const { return m_header; }
  WORD FileType() const { return m_header.FileType(); }
  /// The offset after the content, as last read or saved.
  std::int64_t EndOfFile() const { return m_state.end; }

  int IsNewFile() const { return m_state.isNew; }
  int IsEmptyFile() const { return m_state.isEmpty; }
  int IsTempFile() const { return m_state.temporary; }
  int IsReadOnly() const { return m_state.readOnly; }
  int IsEmbeddedFile() const { return m_state.embedded; }
  void IsEmbeddedFile(int embedded) { m_state.embedded = embedded != 0; }

  /// Marks the document for saving; it is then no longer temporary.
  void SaveChanges();
  void AbortChanges() { m_state.saveChanges = false; }
  /// 0 while the document is read-only or its file is locked.
  int CanSave() const;
  /// Saves now if the document is marked. Returns 0 when it cannot save or the save failed.
  int SaveToDisk();

  /// The file that a save is writing; not owned. An embedded document that is given its parent's
  /// file writes itself there once, on `SaveToDisk`, whatever its own locks and access.
  File* FileHandle() const { return m_header.FileHandle(); }
  void FileHandle(File* file) { m_header.FileHandle(file); }

  /// Reads or writes this document, header and content, as a part of another's stored form, which
  /// makes it embedded. What is wrong with it fails the other's open with the same error value.
  void TransferEmbedded(Archive& ar);

  /// Locks keep this user's `SaveToDisk` off the file. They outlive the object and the process.
  /// `Unlock` returns 0 when there was none.
  int Lock();
  int Unlock();
  int GetLockCount() const;

  int IsError() const { return m_state.errorFlag || m_state.error; }
  /// 1 for a composed value that is a warning or worse.
  int IsWarning() const { return m_state.error.IsWarning(); }
  /// See `ErrorValue` and `DocumentError`.
  UINT GetErrorCode() const { return m_state.error.Value(); }
  void SetErrorCode(UINT facility, UINT severity, UINT code);
  /// The same text; empty without an error.
  CString GetErrorMessage() const { return GetErrorOrWarningMessage(); }
  CString GetWarningMessage() const { return GetErrorOrWarningMessage(); }

  /// With its dot; empty for a type that has none.
  static CString DefaultFileExt(WORD fileType);
  /// Lower-cases `text`, removes its backslashes and marks it when it is `embedded`. Such texts
  /// label shared objects; it is the file itself that tells them apart.
  static const CString& MakeFilemapName(CString& text, int embedded);

 protected:
  /// A flat document. The empty path gives a new one under a name in the temporary folder, which
  /// owns nothing of the system's until it is saved.
  CBaseIO(const CString& path, WORD fileType, const OpenOptions& options);
  /// A compound document on `storage`, to which it takes a reference, or else on the file at
  /// `path`.
  CBaseIO(IStorage* storage, const CString& path, WORD fileType, const OpenOptions& options);
  /// The flat document at `offset` of the parent's bytes; a new one when the parent is new.
  CBaseIO(const CBaseIO* parent, WORD fileType, std::int64_t offset, int headerOnly = 0);

  /// The first two again, with their options in a row.
  CBaseIO(const CString& path, WORD fileType, std::int64_t startOffset, int headerOnly,
          int temporary, int readOnly, int uniqueName, int ignored);
  CBaseIO(IStorage* storage, const CString& path, WORD fileType, std::int64_t startOffset,
          int headerOnly, int temporary, int readOnly, int uniqueName);

  /// A copy shares the file or storage and has the same header, but neither saves nor removes it.
  /// Documents that copy only their content construct an unnamed base instead.
  CBaseIO(const CBaseIO& other);
  CBaseIO& operator=(const CBaseIO& other);

  /// Fills a document that has no file yet.
  virtual int OnCreate() = 0;
  /// Walks the content that follows the header of a flat document.
  virtual void Transfer(Archive& ar);
  /// These two are built from `Transfer`. The first reads `View()` and returns the bytes consumed;
  /// it fails by throwing, by setting an error value or by leaving a last error. The second writes
  /// to `FileHandle()`; it fails by throwing or by returning 0.
  virtual std::int64_t OnConvert(std::int64_t offset, int readOnly, WORD revision);
  virtual int OnSave(int partial);
  /// The same for a compound document; the base has no streams and returns 0. It is called for a
  /// storage without a header too, whose content is then read so that the first save keeps it.
  virtual int OnConvert(IStorage* storage, DWORD offset, int readOnly, WORD revision);
  virtual int OnSave(IStorage* storage);

  /// Verifies the header and reads the content, or creates it. Returns 0 on failure.
  int OnInitialStartup();
  /// Saves if the document is marked and writable, whatever its locks. Returns 0 on failure.
  int OnFinish(int partial);
  /// Writes a new file and puts it in the old one's place. A raw file, which grows in place,
  /// replaces this. Fails as `OnSave` does.
  virtual int SaveFlat(int partial);
  /// Notes that the file now holds this document, up to `end`.
  void MarkSaved(std::int64_t end);

  /// The whole file, while it is being read; a raw file keeps it.
  ByteView View() const { return m_state.mapping ? m_state.mapping->View() : ByteView(); }
  const std::shared_ptr<const FileMapping>& Mapping() const { return m_state.mapping; }
  /// Likewise, or null. A new raw file has it from the start: empty, and its own.
  const std::shared_ptr<File>& DiskFile() const { return m_state.file; }
  /// Whether a raw file was too large, or memory too short, for clients to count on a whole view.
  bool IsWindowed() const { return m_state.windowed; }
  /// The revision of the bytes that were read, whatever has become of the header since.
  WORD StoredRevision() const { return m_state.storedRevision; }
  bool IsMarkedForSaving() const { return m_state.saveChanges; }

  void SetError(ErrorValue error);
  /// For a reader that has opened an embedded document: makes that one's error its own.
  static void RequireReadable(const CBaseIO& child);
  /// Clears the thread's last error; the document's error value stays.
  static void ResetErrorCode();
  void IgnoreLocks(int ignore) { m_state.ignoreLocks = ignore != 0; }
  /// Whether `OnInitialStartup` verifies the checksum, as it does unless told otherwise.
  void CheckCRC(int check) { m_state.checkChecksum = check != 0; }

  /// Makes the openers of `path` take turns while the result lives. Throws `CFileException`.
  static NamedMutex CreateNamedMutexAndWait(const CString& path);
  const CString& GetFilemapName(CString& name) const;
  int FindDiskFile() const;

  /// Whether the header's checksum is that of the file or storage, which must still be open.
  bool IsCRCValid() const;
  /// Sets `crc` to what it should be.
  bool CalcCRC(DWORD* crc) const;
  /// The same for the file that a save has just written.
  bool CalcCRCForFileSave(DWORD* crc) const;
  /// These continue a checksum; the second leaves it alone for revisions that have none.
  static bool CalcCRCForIStream(IStorage* storage, const CString& name, DWORD* crc);
  DWORD CalcCRCForRev(DWORD crc, ByteView data) const;

 private:
  enum class Form { Flat, OwnStorage, ClientStorage };

  struct State {
    CString fileName;
    Form form = Form::Flat;
    WORD expectedType = 0;
    WORD storedRevision = kCurrentRevision;
    std::int64_t start = 0;
    std::int64_t end = 0;

    std::shared_ptr<File> file;
    std::shared_ptr<const FileMapping> mapping;
    Ref<IStorage> storage;

    bool readOnly = false;
    bool temporary = false;
    bool headerOnly = false;
    bool embedded = false;
    bool isNew = false;
    bool isEmpty = true;
    bool windowed = false;
    bool checkChecksum = true;
    bool ignoreLocks = false;
    bool saveChanges = false;
    bool nameChanged = false;
    /// The name was made up, so no file has it.
    bool unnamed = false;

    ErrorValue error;
    bool errorFlag = false;
    /// The file or storage holds something that the open could not read.
    bool unreadable = false;
    /// The storage has no header yet.
    bool unstamped = false;
    /// The error value is one that the next save starts without.
    bool errorPasses = false;
  };

  // Opening.
  void Describe(const CString& path, WORD fileType, const OpenOptions& options);
  void Guarded(const auto& open);
  void FixupFileName(int uniqueName);
  void OpenFlat(int uniqueName);
  void OpenStorage(int uniqueName);
  void ReserveRawFile();
  void MapFile();
  void BecomeNew();
  void StampFileType();
  void ReadFileHeader();
  void ReadStorageHeader();
  void VerifyHeader();
  void ReadContent();
  void ReadUnstampedContent();
  void ReadEmbedded(Archive& ar);
  void Refuse(ErrorValue error);
  void ReleaseFile();

  // Saving.
  int Save(int partial);
  int SaveEmbedded(int partial);
  int SaveCompound();
  int WriteCompound(IStorage& storage);
  int WriteFlat(File& file, int partial);
  void StampHeader(bool newFile);

  CString GetErrorOrWarningMessage() const { return m_state.error.Message(m_state.fileName); }

  State m_state;
  CHeader m_header;
};

}  // namespace Vexmoor
