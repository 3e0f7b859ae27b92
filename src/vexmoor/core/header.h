#pragma once

#include "vexmoor/core/file_header.h"
#include "vexmoor/core/fixed_text.h"
#include "vexmoor/core/shared_record.h"
#include "vexmoor/platform/maybe.h"

namespace Vexmoor {

class IStorage;

/// The common header of a document: what it is, who made and changed it, and its checksum.
///
/// Those who have one file open share one header. Times are local wall-clock times, and texts are
/// cut to their fields: names to 24 units, the description to 511.
class CHeader : public CSQDObject {
 public:
  /// Zeros that nobody shares.
  CHeader() : CHeader({}, 0) {}
  CHeader(const CString& prefix, int readOnly);
  /// These copy the values; a copy shares nothing with its source.
  CHeader(const CHeader& other);
  CHeader& operator=(const CHeader& other);
  ~CHeader() = default;

  /// Stamps a new document. This and the next return the header's size.
  int OnCreate();
  /// Stamps the header before a save; `newFile` also restarts its history.
  int UpdateHeader(int newFile);
  /// Every later `UpdateHeader` stores `date` as the time of creation.
  void SetOriginalFileCreationDate(const SYSTEMTIME& date) { m_creationDate = date; }
  /// 1 when the identifier and the signature are those of the data system.
  int OnVerify() const;
  /// The current user's name, or "Invalid User". Clears the thread's last error.
  static CString QueryLogonID();

  int OnConvert(ByteView view, std::uint64_t offset, int readOnly);
  /// Returns 0, and holds a new document's stamps, when the header's stream does not open.
  int OnConvert(IStorage* storage, int readOnly);
  using CSQDObject::OnSave;
  int OnSave(IStorage* storage);

  WORD Id() const { return Get().id; }
  CString Signature() const { return GetText(Get().signature); }
  WORD FileType() const { return Get().fileType; }
  void FileType(WORD type) { Edit().fileType = type; }
  WORD Revision() const { return Get().revision; }
  void Revision(WORD revision) { Edit().revision = revision; }
  DWORD CRC() const { return Get().checksum; }
  void CRC(DWORD checksum) { Edit().checksum = checksum; }

  void GetTimeCreated(SYSTEMTIME& time) const { time = ToSystemTime(Get().created.time); }
  void SetTimeCreated(const SYSTEMTIME& time) { Edit().created.time = ToFileTime(time); }
  void GetTimeChanged(SYSTEMTIME& time) const { time = ToSystemTime(Get().changed.time); }
  void SetTimeChanged(const SYSTEMTIME& time) { Edit().changed.time = ToFileTime(time); }

  CString WhoCreatedLogon() const { return GetText(Get().created.logon); }
  void WhoCreatedLogon(const CString& name) { SetText(Edit().created.logon, name); }
  CString WhoCreatedId() const { return GetText(Get().created.id); }
  void WhoCreatedId(const CString& name) { SetText(Edit().created.id, name); }
  CString WhoChangedLogon() const { return GetText(Get().changed.logon); }
  void WhoChangedLogon(const CString& name) { SetText(Edit().changed.logon, name); }
  CString WhoChangedId() const { return GetText(Get().changed.id); }
  void WhoChangedId(const CString& name) { SetText(Edit().changed.id, name); }

  WORD TimesEdited() const { return Get().timesEdited; }
  void IncTimesEdited() { ++Edit().timesEdited; }
  void ResetTimesEdited() { Edit().timesEdited = 0; }
  WORD TimesCalibrated() const { return Get().timesCalibrated; }
  void IncTimesCalibrated() { ++Edit().timesCalibrated; }
  void ResetTimesCalibrated() { Edit().timesCalibrated = 0; }

  CString ReadDesc() const { return GetText(Get().description); }
  void WriteDesc(const CString& description) { SetText(Edit().description, description); }

  /// The file that a save is writing; not owned.
  File* FileHandle() const { return m_file; }
  void FileHandle(File* file) { m_file = file; }

  /// The stored form; valid until the header is changed or its document saved.
  const file_header* HeaderStruct() const { return &Get(); }

 private:
  friend class CBaseIO;

  const file_header& Get() const { return *reinterpret_cast<const file_header*>(Bytes().data()); }
  file_header& Edit() { return *reinterpret_cast<file_header*>(MutableBytes().data()); }
  void Identify();

  /// Joins those who have `document` open, unless their header describes other bytes than this one.
  void ShareWithOpenersOf(const File& document);

  File* m_file = nullptr;
  detail::Maybe<SYSTEMTIME> m_creationDate;
};

}  // namespace Vexmoor
