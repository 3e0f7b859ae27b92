#include "vexmoor/core/stream_file.h"

#include <atomic>
#include <string>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/places.h"
#include "vexmoor/platform/shared_memory.h"

namespace Vexmoor::detail {
namespace {

namespace fs = std::filesystem;
using Shared = StreamFile::Shared;

constexpr std::string_view kDataPrefix = "ZTR";
constexpr std::string_view kCountsPrefix = "ZTI";
constexpr std::uint32_t kOwnerOnly = 0600;
constexpr int kHoldSlot = 0;

/// Empty unless `data` is named as a writer names its files.
fs::path CountsPathOf(const fs::path& data) {
  std::string name = data.filename();
  if (!name.starts_with(kDataPrefix) || !IsTemporaryPath(data)) return {};
  return data.parent_path() / name.replace(0, kDataPrefix.size(), kCountsPrefix);
}

decltype(Shared::owner) HashOf(const StreamOwner& owner) {
  decltype(Shared::owner) hash = {};
  if (!owner.document.empty()) {
    SharedName(CanonicalPath(owner.document).native() + '\0' + owner.tag.ToUtf8())
        .copy(hash.data(), hash.size());
  }
  return hash;
}

void CountReference(Shared& shared, int change) {
  std::atomic_ref(shared.info.referenceCount).fetch_add(change);
}

void Mark(const fs::path& countsPath) {
  OpenTemporaryFile(countsPath, File::Mode::ReadWrite)
      .WriteAt(offsetof(Shared, disposable), BytesOf(std::uint64_t{1}));
}

bool IsMarked(const fs::path& dataPath, const fs::path& countsPath) {
  // A stranger could put counts beside a data file that lacks them.
  const FileStatus data = StatusOf(dataPath).value_or(FileStatus());
  std::array<std::byte, sizeof(Shared)> counts{};
  const File file = OpenTemporaryFile(countsPath, File::Mode::Read);
  file.ReadAt(0, counts);
  return file.Status().owner == data.owner &&
         LoadAt<std::uint64_t>(counts, offsetof(Shared, disposable)) != 0 &&
         LoadAt<char>(counts, offsetof(Shared, owner)) != 0;
}

/// For tidying up, whose failure is no failure of the caller's.
void Quietly(const auto& tidy) noexcept {
  const DWORD lastError = GetLastError();
  try {
    tidy();
  } catch (const std::exception&) {
    SetLastError(lastError);
  }
}

}  // namespace

std::unique_ptr<StreamFile> StreamFile::Create(const StreamOwner& owner) {
  auto stream = std::make_unique<StreamFile>();
  stream->m_isWriter = true;
  stream->m_data = CreateTemporaryFile(kDataPrefix);
  stream->m_countsPath = CountsPathOf(stream->m_data.Path());
  const fs::path& countsPath = stream->m_countsPath;
  File counts;
  try {
    counts = File::Open(countsPath, File::Mode::CreateNew, File::Links::Refuse, kOwnerOnly);
    if (const SharedScope scope(owner.document); !scope.IsPrivate()) {
      stream->m_data.ShareLike(scope.Document());
      counts.ShareLike(scope.Document());
    }
    stream->m_counts = FileMapping::ForWriting(counts, 0, sizeof(Shared));
  } catch (...) {
    if (counts.IsOpen()) DiscardFile(countsPath);
    DiscardFile(stream->m_data.Path());
    throw;
  }
  stream->Counts()->owner = HashOf(owner);
  CountReference(*stream->Counts(), 1);
  if (owner.document.empty()) stream->Hold();
  return stream;
}

std::unique_ptr<StreamFile> StreamFile::Open(const fs::path& path, const StreamOwner& owner,
                                             bool readOnly) {
  auto stream = std::make_unique<StreamFile>();
  stream->m_countsPath = CountsPathOf(path);
  const fs::path& countsPath = stream->m_countsPath;
  if (!owner.document.empty()) {
    // The path came from a shared record. If the document has gone, no other user is trusted.
    const FileStatus document = SharedScope(owner.document).Document();
    stream->m_data = OpenTemporaryFile(path, File::Mode::Read, &document);
    stream->OpenCounts(OpenTemporaryFile(countsPath, File::Mode::Read, &document), owner);
    return stream;
  }
  stream->m_data = File::Open(path, File::Mode::Read);
  if (countsPath.empty() || !FileExists(countsPath)) return stream;
  const bool joinsCount = !readOnly && MayWrite(countsPath);
  const FileStatus data = stream->m_data.Status();
  stream->OpenCounts(
      OpenTemporaryFile(countsPath, joinsCount ? File::Mode::ReadWrite : File::Mode::Read, &data),
      owner);
  stream->Hold();
  return stream;
}

void StreamFile::OpenCounts(File counts, const StreamOwner& owner) {
  FileMapping mapping(counts, 0, sizeof(Shared));
  const auto stated = LoadAt<decltype(Shared::owner)>(mapping.View(), offsetof(Shared, owner));
  if (!owner.document.empty() && stated != HashOf(owner)) {
    ThrowFileError(SystemError::kAccessDenied, CString::FromPath(m_data.Path()));
  }
  m_counts =
      counts.IsWritable() ? FileMapping::ForWriting(counts, 0, sizeof(Shared)) : std::move(mapping);
  if (m_counts.IsWritable()) CountReference(*Counts(), 1);
}

void StreamFile::Hold() {
  m_hold.emplace(m_countsPath);
  m_hold->TryLock(kHoldSlot, KernelLock::Kind::Shared);
}

StreamFile::~StreamFile() {
  if (m_counts.IsWritable()) CountReference(*Counts(), -1);
  if (!m_hold) {
    if (m_isWriter && Counts() && LoadAcquire(Counts()->disposable)) Remove();
    return;
  }
  if (m_isWriter) StoreRelease(Counts()->disposable, 1);
  // Everyone lets go before looking, so of two that leave together at least one finds itself last.
  m_hold->Unlock(kHoldSlot);
  const bool isLast =
      m_hold->IsOpen() && !m_hold->IsBlocked(kHoldSlot, KernelLock::Kind::Exclusive);
  if (isLast && LoadAcquire(Counts()->disposable)) Remove();
}

Shared* StreamFile::Counts() const {
  return reinterpret_cast<Shared*>(const_cast<std::byte*>(m_counts.View().data()));
}

void StreamFile::Remove() noexcept {
  if (!Counts()) return;
  DiscardFile(m_data.Path());
  DiscardFile(m_countsPath);
  if (FileExists(m_countsPath)) Quietly([this] { Mark(m_countsPath); });
}

void StreamFile::RemoveMarked() noexcept {
  Quietly([] {
    for (const fs::directory_entry& entry : fs::directory_iterator(TemporaryFolder())) {
      const fs::path countsPath = CountsPathOf(entry.path());
      if (countsPath.empty()) continue;
      Quietly([&] {
        if (!IsMarked(entry.path(), countsPath)) return;
        DiscardFile(entry.path());
        DiscardFile(countsPath);
      });
    }
  });
}

}  // namespace Vexmoor::detail
