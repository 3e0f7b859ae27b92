// Saving a run. Packets go into the file as they come; a partial save rewrites the records before
// them, and the final save appends every controller's block and seals the file.
#include <algorithm>
#include <limits>
#include <mutex>

#include "vexmoor/core/checksum.h"
#include "vexmoor/core/file_names.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/places.h"
#include "vexmoor/platform/replacement_file.h"
#include "vexmoor/raw/live_run.h"
#include "vexmoor/raw/rawfile.h"

namespace Vexmoor {
namespace {

constexpr std::chrono::milliseconds kLockPatience{5000};

/// A run is no worse for keeping the permissions that it has.
void GiveDefaultPermissions(File& file, const std::filesystem::path& folder) {
  try {
    file.SetPermissions(NewFilePermissions(folder));
  } catch (const CException&) {
    SetLastError(SystemError::kNone);
  }
}

/// A free name for a copy of a method: beside `source`, or else in the temporary folder.
std::filesystem::path NameForMethodCopy(const std::filesystem::path& source) {
  const std::filesystem::path folder = source.parent_path();
  return UniquePath(MayWrite(folder) ? folder : TemporaryFolder(), "~SP");
}

}  // namespace

/// Everything before the packets. It is put together in memory, so that its length is known, and
/// every record has proved that it can be written, before the file is touched.
class CRawfile::LeadingRecords {
 public:
  std::vector<std::byte> bytes = std::vector<std::byte>(kHeaderSize);
  std::size_t tableAt = 0;
  /// Where the embedded method begins, when the table says that there is one.
  std::size_t methodAt = 0;
  /// Goes to `tableAt` when the records are written.
  struct RawfileInfo table;
  /// The packets move only to make room for the method: without it they could stay.
  bool methodMovesPackets = false;

  std::int64_t Size() const { return static_cast<std::int64_t>(bytes.size()); }
  /// How much `WriteTo` writes, from the start of the file.
  std::int64_t SizeIn(std::int64_t room) const { return std::max(room, Size()); }

  /// Writes the records, and zeros after them up to `room`.
  void WriteTo(File& file, const file_header& header, std::int64_t room) {
    std::ranges::copy(BytesOf(header), bytes.data());
    std::ranges::copy(BytesOf(table), bytes.data() + tableAt);
    std::vector<std::byte> padded = bytes;
    padded.resize(static_cast<std::size_t>(SizeIn(room)));
    file.WriteAt(0, padded);
  }
};

/// Where the packets lie in the run's file, as the final save finds them.
struct CRawfile::Packets {
  std::int64_t base = 0;
  std::int64_t end = 0;
  /// What the leading records may fill before them, at the start of the file.
  std::int64_t room = 0;
};

int CRawfile::Fail(UINT code) {
  SetError(ErrorValue::Fatal(code));
  return 0;
}

bool CRawfile::Attempt(UINT failureCode, const auto& step) {
  try {
    step();
    return true;
  } catch (const CException&) {
    return Fail(failureCode);
  }
}

int CRawfile::SaveToDisk(int partial) {
  const std::unique_lock lock(m_saveMutex, kLockPatience);
  if (!lock) return Fail(RawfileError::kLockTimedOut);
  // The open's error stays: it says why there is nothing to save.
  if (m_stage == Stage::NotMade) return 0;
  return m_stage != Stage::Failed && OnFinish(partial) != 0;
}

int CRawfile::OnSave(int partial) {
  if (IsReadOnly()) return 1;
  if (m_stage == Stage::Sealed) return m_finalFailure ? Fail(m_finalFailure) : 1;
  if (m_stage == Stage::Failed) return Fail(m_finalFailure);
  if (m_stage != Stage::Acquiring) return 0;

  SetError({});  // that of an earlier save, or of a method that was refused
  if (partial) {
    ReMapViewOfFile();
    return OnPartialSave();
  }

  bool sealed = false;
  try {
    sealed = Seal();
  } catch (const std::exception& fault) {
    Fail(RawfileError::kNotSealed + ErrorOf(fault));
  }
  if (!sealed) {
    Condemn();
    return 0;
  }
  m_finalFailure = m_leftOut;
  return m_leftOut ? Fail(m_leftOut) : 1;
}

void CRawfile::LeaveOut(UINT failureCode) {
  if (!m_leftOut || failureCode == RawfileError::kMethodNotSaved) m_leftOut = failureCode;
}

bool CRawfile::Compose(LeadingRecords& leading, bool sealing) {
  Archive ar = Archive::Writer(leading.bytes);
  if (!Attempt(RawfileError::kSampleRowNotSaved, [&] { ar.Record(m_seqRow); })) return false;
  if (!Attempt(RawfileError::kAutosamplerNotSaved, [&] { ar.Record(m_asInfo); })) return false;
  leading.tableAt = leading.bytes.size();
  if (!Attempt(RawfileError::kTableNotSaved, [&] { ar.Record(m_table); })) return false;

  leading.table = LoadAt<struct RawfileInfo>(leading.bytes, leading.tableAt);
  leading.table.blobStart = -1;
  if (m_hasMethodToSave) leading.table.hasExpMethod = 1;
  if (!leading.table.hasExpMethod) return true;

  leading.methodAt = leading.bytes.size();
  if (Attempt(RawfileError::kMethodNotSaved, [&] { m_method->TransferEmbedded(ar); })) return true;
  if (!sealing) return false;
  LeaveOutMethod(leading);
  return true;
}

// The scans matter more: the run is sealed without the method, whose file stays where it was
// unless it is the library's own copy.
void CRawfile::LeaveOutMethod(LeadingRecords& leading) {
  leading.bytes.resize(leading.methodAt);
  leading.table.hasExpMethod = 0;
  m_hasMethodToSave = false;
  m_method->LetGoOfStorageFile();
  LeaveOut(RawfileError::kMethodNotSaved);
}

int CRawfile::OnPartialSave() {
  if (m_stage != Stage::Acquiring) return 0;
  LeadingRecords leading;
  if (!Compose(leading, false)) return 0;

  // The first packet may come at any moment, from any process. So room is claimed before it is
  // written to, and given back only afterwards.
  detail::LiveRun& run = *m_source.run;
  return Attempt(RawfileError::kTableNotSaved, [&] {
    const auto turn = TakeTurn(CString::FromPath(m_path));
    if (leading.Size() > run.PacketBase()) {
      if (!run.MovePacketBase(leading.Size())) ThrowFileError(SystemError::kFileTooLarge);
      m_source.file->Reserve(static_cast<std::uint64_t>(leading.Size()));
    }
    leading.table.inAcquisition = 1;
    leading.table.msDataOffset = run.IsPacketBaseFixed() ? run.PacketBase() : leading.Size();
    Header().UpdateHeader(IsNewFile());
    Header().CRC(0);
    leading.WriteTo(*m_source.file, *Header().HeaderStruct(), run.PacketBase());
    run.MovePacketBase(leading.Size());

    m_table.InAcquisition(1);
    m_table.HasExpMethod(leading.table.hasExpMethod);
    m_table.MSDataOffset(run.PacketBase());
    MarkSaved(leading.Size());
  });
}

bool CRawfile::StillHasItsName() const {
  const auto named = StatusOf(m_path);
  return named && named->identity == m_source.file->Status().identity;
}

bool CRawfile::Seal() {
  detail::LiveRun& run = *m_source.run;
  const bool packetsHaveEnded = run.Close();
  ReMapViewOfFile();
  m_leftOut = 0;
  LeadingRecords leading;
  if (!Compose(leading, true)) return false;

  // Without packets, the leading records have all the room they need.
  const std::int64_t oldBase = run.PacketBase();
  run.MovePacketBase(leading.Size());
  Packets packets{.base = run.FixPacketBase()};
  packets.end = std::max(static_cast<std::int64_t>(m_source.file->Size()), packets.base);
  // A partial save may have claimed room that it never got, where the blocks now lie.
  packets.room = std::min(oldBase, packets.end);

  // Otherwise the packets move, into a new file: readers go on with the old one. So does a writer
  // that is held up, whose packets would overwrite the blocks.
  const bool packetsMove =
      leading.Size() > packets.base || (!packetsHaveEnded && StillHasItsName());
  if (packetsMove ? !StillHasItsName() : m_source.file->Status().links == 0) {
    ThrowFileError(SystemError::kFileNotFound, FileName());  // someone has removed the run
  }
  leading.methodMovesPackets = packetsMove && packetsHaveEnded && leading.table.hasExpMethod &&
                               static_cast<std::int64_t>(leading.methodAt) <= packets.base;
  if (leading.methodMovesPackets) return SealWithMethodIfThereIsRoom(leading, packets);
  return SealWith(leading, packets, packetsMove);
}

bool CRawfile::SealWith(LeadingRecords& leading, const Packets& packets, bool move) {
  std::optional<ReplacementFile> sibling;
  if (move) sibling.emplace(m_path);
  File& file = sibling ? sibling->Get() : *m_source.file;
  leading.table.msDataOffset = std::max(packets.base, leading.Size());
  if (sibling) {
    file.Seek(leading.table.msDataOffset);
    file.WriteFrom(*m_source.file, static_cast<std::uint64_t>(packets.base),
                   static_cast<std::uint64_t>(packets.end - packets.base));
  } else {
    file.Seek(packets.end);
  }
  if (!AppendBlocks(file, leading, sibling ? std::optional(packets.room) : std::nullopt)) {
    return false;
  }

  // Nothing on the disk may say that the run is complete before it is.
  file.Sync();
  Commit(leading, packets.room, sibling ? &*sibling : nullptr);
  return true;
}

// A disk that holds the run but not a second copy of its packets costs the run its method, and
// not its scans. The new file is gone by the time the blocks go into the old one.
bool CRawfile::SealWithMethodIfThereIsRoom(LeadingRecords& leading, const Packets& packets) {
  LeadingRecords inPlace = leading;
  inPlace.methodMovesPackets = false;
  std::vector<std::pair<CVirtualData*, CVirtualData::SaveErrors>> devices;
  for (const auto& device : m_devices) {
    if (device) devices.emplace_back(device.get(), device->ErrorsBeforeSave());
  }
  try {
    if (SealWith(leading, packets, true)) return true;
  } catch (const CException&) {
    if (!StillHasItsName()) throw;  // the new file has taken its place, or the run has gone
  }

  SetError({});
  for (const auto& [device, errors] : devices) device->ForgetSave(errors);
  if (m_leftOut == RawfileError::kBlobNotSaved) {
    const CString blob = m_blob.TmpName();
    m_blob.SetTempName(blob);  // the old file may still have room for it
  }
  m_leftOut = 0;
  LeaveOutMethod(inPlace);
  return SealWith(inPlace, packets, false);
}

// Up to here, however long that took, the file has opened as a live one.
void CRawfile::Commit(LeadingRecords& leading, std::int64_t room, ReplacementFile* sibling) {
  const auto turn = TakeTurn(CString::FromPath(m_path));
  File& file = sibling ? sibling->Get() : *m_source.file;
  leading.table.inAcquisition = 0;
  Header().UpdateHeader(IsNewFile());
  file_header header = *Header().HeaderStruct();
  header.checksum = 0;
  try {
    leading.WriteTo(file, header, room);
  } catch (const CException&) {
    // As on a full disk, where the packets had to move and the records have no room yet: the
    // records may still fit without the method, unless the run is then better sealed in place.
    if (!leading.table.hasExpMethod || leading.methodMovesPackets) throw;
    LeaveOutMethod(leading);
    leading.WriteTo(file, header, room);
  }
  header.checksum = detail::ChecksumOf(header, file);
  file.WriteAt(0, BytesOf(header));
  GiveDefaultPermissions(file, m_path.parent_path());
  sibling ? sibling->Commit() : file.Sync();
  SyncFolderOf(m_path);

  m_stage = Stage::Sealed;
  Header().CRC(header.checksum);
  MarkSaved(file.SignedPosition());
  PublishSealedTable(leading.table);
  RemoveStreamFiles();
}

bool CRawfile::AppendBlocks(File& file, LeadingRecords& leading,
                            std::optional<std::int64_t> roomToClaim) {
  struct RawfileInfo& table = leading.table;
  const auto count =
      static_cast<std::size_t>(std::clamp(table.controllerCount, 0, kMaxControllers));
  if (count == 0) return true;
  for (std::size_t i = 0; i < count; ++i) {
    VirtualControllerInfo& entry = table.controllers[i];
    if (entry.type == VirtualDeviceType::None) continue;
    CVirtualData* device = i < m_devices.size() ? m_devices[i].get() : nullptr;
    if (!device) return Fail(DeviceError::kRunHeaderNotSaved);
    device->m_source.msDataOffset = table.msDataOffset;
    entry.offset = file.SignedPosition();
    if (!device->OnSave(&file, entry.offset)) return Fail(device->GetErrorCode());
  }

  const auto saveAuditTrail = [&] {
    Archive ar = Archive::Writer(file);
    ar.Record(m_auditTrail);
    file.Flush();
  };
  if (!Attempt(RawfileError::kAuditTrailNotSaved, saveAuditTrail)) return false;

  if (!m_blob.HasDataToWrite()) return true;
  // A new file has no room yet for the leading records, which matter more than the blob.
  if (roomToClaim) {
    try {
      file.Reserve(static_cast<std::uint64_t>(leading.SizeIn(*roomToClaim)));
    } catch (const CException&) {
      if (!table.hasExpMethod || leading.methodMovesPackets) throw;
      LeaveOutMethod(leading);
      file.Reserve(static_cast<std::uint64_t>(leading.SizeIn(*roomToClaim)));
    }
  }
  const std::int64_t blobStart = file.SignedPosition();
  if (!m_blob.OnSave(&file, std::numeric_limits<DWORD>::max())) {
    // Like a method that cannot be read, it is the client's to look into; the run goes without.
    // What was copied of it stays, past every block that the table names. So do the bytes that a
    // full disk took before it refused more, but those that it refused are not offered again.
    if (!m_blob.SourceFailed()) {
      file.Rewind(static_cast<std::uint64_t>(blobStart));
      file.Seek(static_cast<std::int64_t>(file.Size()));
    }
    m_blob.KeepFile();
    LeaveOut(RawfileError::kBlobNotSaved);
    return true;
  }
  table.blobStart = blobStart;
  table.blobSize = static_cast<DWORD>(file.SignedPosition() - blobStart);
  return true;
}

void CRawfile::PublishSealedTable(const struct RawfileInfo& table) {
  for (int i = 0; i < m_table.NumberOfVirtualControllers(); ++i) {
    StoreRelease(m_table[i].offset, table.controllers[static_cast<std::size_t>(i)].offset);
  }
  m_table.HasExpMethod(table.hasExpMethod);
  m_table.MSDataOffset(table.msDataOffset);
  m_table.BlobStart(table.blobStart);
  m_table.BlobSize(table.blobSize);
  m_table.InAcquisition(0);
}

// The stream files, the blob and the client's method file stay, since they hold what the file
// lacks; a copy of another run's method does not.
void CRawfile::Condemn() {
  m_stage = Stage::Failed;
  m_finalFailure = GetErrorCode();
  m_blob.KeepFile();
  m_method->LetGoOfStorageFile();
  m_source.file->Rewind(0);

  // An earlier run of this name may have failed too, and is as precious.
  CString name = detail::CorruptedFileName(CString::FromPath(m_path));
  if (FileExists(name.ToPath())) TimeStampFileName(name, name);
  try {
    if (StillHasItsName()) RenameFile(m_path, name.ToPath());
  } catch (const CException& fault) {
    SetLastError(ErrorOf(fault));
  }
}

void CRawfile::Abandon() {
  m_method->LetGoOfStorageFile();
  m_source.run->Close();
  ReMapViewOfFile();
  RemoveStreamFiles();
}

void CRawfile::RemoveStreamFiles() {
  for (const auto& device : m_devices) {
    if (device) device->RemoveStreamFiles();
  }
}

// The method and the blob.

int CRawfile::StoreMethod(const CString& storagePath, const CStringArray& descriptions,
                          const CStringArray& storageNames) {
  return TakeMethod(storagePath, descriptions, storageNames, false);
}

int CRawfile::TakeMethod(const CString& storagePath, const CStringArray& descriptions,
                         const CStringArray& storageNames, bool isCopy) {
  // A copy that the run does not take is nobody's.
  const auto refuse = [&](int result) {
    if (isCopy) DiscardFile(storagePath.ToPath());
    return result;
  };
  const std::unique_lock lock(m_saveMutex, kLockPatience);
  if (!lock) return refuse(Fail(RawfileError::kLockTimedOut));
  if (m_stage != Stage::Acquiring) return refuse(0);

  // A method that can never be written would fail the final save, and the run with it.
  CMethodInfo info;
  info.SetStorageFileName(storagePath);
  info.SetDescriptionsAndStorageNames(descriptions, storageNames);
  const auto rehearse = [&] {
    File::Open(storagePath.ToPath(), File::Mode::Read);
    std::vector<std::byte> bytes;
    Archive::Writer(bytes).Record(info);
  };
  if (!Attempt(RawfileError::kMethodNotSaved, rehearse)) return refuse(0);

  isCopy ? m_method->TakeOverCopy(storagePath) : m_method->SetStorageFileName(storagePath);
  m_method->SetDescriptionsAndStorageNames(descriptions, storageNames);
  m_hasMethodToSave = true;
  SaveChanges();
  return OnFinish(1);
}

int CRawfile::CopyInstrumentMethod(CRawfile* source) {
  if (!source || m_stage != Stage::Acquiring) return 0;
  if (!source->m_table.HasExpMethod() && !source->m_hasMethodToSave) return 1;
  CMethodFile& method = source->Method();
  IStorage* original = method.GetIStorage();
  if (!original) return 0;

  CString path;
  try {
    path = CString::FromPath(NameForMethodCopy(source->m_path));
    Ref<IStorage> copy;
    ThrowIfFailed(StgCreateDocfile(path, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, copy.Put()));
    ThrowIfFailed(original->CopyTo(copy.Get()));
    ThrowIfFailed(copy->Commit());
  } catch (const CException&) {
    DiscardFile(path.ToPath());
    return Fail(RawfileError::kMethodNotSaved);
  }
  return TakeMethod(path, method.GetDescriptions(), method.GetStorageNames(), true);
}

void CRawfile::SetTempBlobFilePath(const CString& path) {
  if (m_stage != Stage::Acquiring || path.IsEmpty()) return;
  // The working folder may be another by the final save.
  std::error_code ignored;
  m_blob.SetTempName(CString::FromPath(std::filesystem::absolute(path.ToPath(), ignored)));
}

}  // namespace Vexmoor
