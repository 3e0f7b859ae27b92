// A shared object is a file in a public folder, and its holders are known by their locks on it. A
// file that nobody holds, or that a stranger made, counts as absent. Where such a file cannot be
// removed, the real object keeps the random ending with which it was made and is found by its stem.
#include "vexmoor/platform/shared_memory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file_mapping.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/kernel_lock.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor {
namespace {

namespace fs = std::filesystem;
using detail::KernelLock;
using enum KernelLock::Kind;

/// Shared by everyone who is attached.
constexpr int kHolderSlot = 0;
/// Shared by the holders that own the file or write to it. Only an owner can remove a name from a
/// public folder, so it goes with the last of these; other users' readers keep their mappings.
constexpr int kKeeperSlot = 1;
/// Exclusive, so that no mere reader can pose as the creator.
constexpr int kCreatorSlot = 2;
/// Shared by the holders that have announced themselves.
constexpr int kAnnouncedSlot = 3;

/// How often a creator gives way to others that are making or removing the same object.
constexpr int kPatience = 100;
constexpr useconds_t kPauseMicroseconds = 100;

std::vector<fs::path> EntriesStartingWith(const fs::path& folder, std::string_view stem) {
  std::vector<fs::path> paths;
  const auto close = [](DIR* listing) { ::closedir(listing); };
  const std::unique_ptr<DIR, decltype(close)> listing(::opendir(folder.c_str()));
  while (const dirent* entry = listing ? ::readdir(listing.get()) : nullptr) {
    if (std::string_view(entry->d_name).starts_with(stem)) paths.push_back(folder / entry->d_name);
  }
  return paths;
}

/// Removes the object at `path` unless somebody holds `slot`. The keepers' lock shuts out newcomers
/// and other removers, one of whom could otherwise remove the next object of that name.
void RemoveUnlessHeld(const fs::path& path, int slot) {
  KernelLock lock(path, O_RDWR);
  if (lock.TryLock(slot, Exclusive) && lock.TryLock(kKeeperSlot, Exclusive) &&
      lock.Status().links > 0) {
    DiscardFile(path);
  }
}

/// Clears away, once in each process, what killed processes left.
void SweepOnce(const fs::path& folder) {
  static std::atomic_flag swept;
  if (swept.test_and_set()) return;
  for (const fs::path& path : EntriesStartingWith(folder, detail::kSharedNamePrefix)) {
    if (path.filename().native().size() >= detail::SharedName({}).size()) {
      RemoveUnlessHeld(path, kHolderSlot);
    }
  }
}

/// Whether `path` is taken by something that will not go away by itself.
bool IsSquatted(const fs::path& path, const SharedScope& scope) {
  FileStatus status;
  return detail::QueryStatus(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, status) &&
         !IsTrusted(status, scope.Document());
}

}  // namespace

class SharedMemory::Attachment {
 public:
  /// Null when `path` is no living, trusted object.
  static std::unique_ptr<Attachment> Join(const fs::path& path, const SharedScope& scope,
                                          std::size_t size, Access access);
  /// Null when another creator came first, unless `insist`.
  static std::unique_ptr<Attachment> Create(const fs::path& path, const SharedScope& scope,
                                            std::size_t size, ByteView initial, bool insist);

  Attachment(fs::path path, int flags) : m_path(std::move(path)) { m_lock.emplace(m_path, flags); }
  ~Attachment() {
    // In a forked child the lock is closed, and the object is the parent's business.
    const bool removes = m_isKeeper && m_lock->IsOpen();
    m_lock.reset();
    if (removes) RemoveUnlessHeld(m_path, kKeeperSlot);
  }

  const FileMapping& Mapping() const { return m_mapping; }
  KernelLock& Lock() { return *m_lock; }
  bool IsCreator() const { return m_isCreator; }

 private:
  fs::path m_path;
  /// Not the descriptor that is mapped: a mapping would keep its locks alive in a forked child.
  std::optional<KernelLock> m_lock;
  FileMapping m_mapping;
  bool m_isKeeper = false;
  bool m_isCreator = false;
};

auto SharedMemory::Attachment::Join(const fs::path& path, const SharedScope& scope,
                                    std::size_t size, Access access)
    -> std::unique_ptr<Attachment> {
  auto self = std::make_unique<Attachment>(path, O_RDONLY);
  KernelLock& lock = *self->m_lock;
  if (!lock.IsOpen() && (errno == EMFILE || errno == ENFILE)) detail::ThrowErrno(errno, path);
  const FileStatus status = lock.Status();
  if (!IsTrusted(status, scope.Document())) return nullptr;
  if (!lock.IsBlocked(kHolderSlot, Exclusive)) {
    RemoveUnlessHeld(path, kHolderSlot);
    return nullptr;
  }

  const bool writes = access == Access::ReadWrite && MayWrite(path);
  const bool keeps = writes || ::geteuid() == status.owner || ::geteuid() == 0;
  if (!lock.TryLock(kHolderSlot, Shared) || (keeps && !lock.TryLock(kKeeperSlot, Shared))) {
    return nullptr;
  }
  self->m_isKeeper = keeps;

  const DWORD lastError = GetLastError();
  File file;
  try {
    file = File::Open(path, writes ? File::Mode::ReadWrite : File::Mode::Read, File::Links::Refuse);
  } catch (const CFileException& fault) {
    if (fault.m_cause != CFileException::fileNotFound) throw;
    SetLastError(lastError);
    return nullptr;
  }
  if (file.Status().identity != status.identity) return nullptr;
  if (status.size < size) ThrowCorrupt("a shared record is too short");
  self->m_mapping = writes ? FileMapping::ForWriting(file, 0, size) : FileMapping(file, 0, size);
  return self;
}

auto SharedMemory::Attachment::Create(const fs::path& path, const SharedScope& scope,
                                      std::size_t size, ByteView initial, bool insist)
    -> std::unique_ptr<Attachment> {
  // Made under a name that nobody looks for, and shown only when it is complete and held.
  const fs::path folder = path.parent_path();
  const std::string draftStem = detail::SharedName({});
  File file = CreateUniqueFile(folder, draftStem);
  auto self = std::make_unique<Attachment>(file.Path(), O_RDWR);
  KernelLock& lock = *self->m_lock;
  self->m_isKeeper = self->m_isCreator = true;
  if (!lock.TryLock(kHolderSlot, Shared) || !lock.TryLock(kKeeperSlot, Shared) ||
      !lock.TryLock(kCreatorSlot, Exclusive) || lock.Status().links == 0) {
    DiscardFile(file.Path());
    return nullptr;
  }
  self->m_mapping = FileMapping::ForWriting(file, 0, size);
  std::copy_n(initial.begin(), std::min(size, initial.size()),
              self->m_mapping.MutableView().begin());
  FileStatus model = scope.Document();
  model.permissions = (model.permissions & 0666) | S_IRUSR | S_IWUSR;
  file.ShareLike(model);

  const auto showAs = [&](const fs::path& name) {
    if (::renameat2(AT_FDCWD, file.Path().c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE)) {
      if (errno != EEXIST) detail::ThrowErrno(errno, name);
      return false;
    }
    self->m_path = name;
    return true;
  };
  if (showAs(path)) return self;
  const std::string ending = file.Path().filename().native().substr(draftStem.size());
  if ((insist || IsSquatted(path, scope)) && showAs(path.native() + ending)) return self;
  return nullptr;
}

SharedMemory::SharedMemory() = default;
SharedMemory::SharedMemory(std::size_t size) : m_private(size) {}
SharedMemory::SharedMemory(SharedMemory&&) noexcept = default;
SharedMemory& SharedMemory::operator=(SharedMemory&&) noexcept = default;
SharedMemory::~SharedMemory() = default;

std::optional<SharedMemory> SharedMemory::Attach(const SharedScope& scope, const CString& tag,
                                                 std::size_t size, Access access) {
  if (scope.IsPrivate()) return std::nullopt;
  for (const auto& path : EntriesStartingWith(detail::SharedObjectFolder(), scope.NameOf(tag))) {
    SharedMemory memory;
    memory.m_attachment = Attachment::Join(path, scope, size, access);
    if (memory.IsShared()) return memory;
  }
  return std::nullopt;
}

SharedMemory SharedMemory::AttachOrCreate(const SharedScope& scope, const CString& tag,
                                          std::size_t size, Access access, ByteView initial) {
  for (int attempt = 0; attempt < 2 * kPatience; ++attempt) {
    if (auto existing = Attach(scope, tag, size, access)) return std::move(*existing);
    if (!scope.MayPublish()) {
      SharedMemory memory(size);
      std::copy_n(initial.begin(), std::min(size, initial.size()), memory.m_private.begin());
      return memory;
    }
    const fs::path folder = detail::SharedObjectFolder();
    detail::MakePublicFolder(folder);
    SweepOnce(folder);
    SharedMemory memory;
    memory.m_attachment =
        Attachment::Create(folder / scope.NameOf(tag), scope, size, initial, attempt >= kPatience);
    if (memory.IsShared()) return memory;
    ::usleep(kPauseMicroseconds);
  }
  ThrowFileError(SystemError::kSharingViolation, tag);
}

ByteView SharedMemory::View() const {
  return IsShared() ? m_attachment->Mapping().View() : m_private;
}

MutableByteView SharedMemory::MutableView() {
  return IsShared() ? m_attachment->Mapping().MutableView() : m_private;
}

bool SharedMemory::IsWritable() const {
  return !IsShared() || m_attachment->Mapping().IsWritable();
}

bool SharedMemory::IsCreator() const { return !IsShared() || m_attachment->IsCreator(); }

bool SharedMemory::IsCreatorAlive() const {
  return IsCreator() || m_attachment->Lock().IsBlocked(kCreatorSlot, Shared);
}

void SharedMemory::Announce() {
  if (IsShared()) m_attachment->Lock().TryLock(kAnnouncedSlot, Shared);
}

bool SharedMemory::IsAnotherAnnounced() const {
  return IsShared() && m_attachment->Lock().IsBlocked(kAnnouncedSlot, Exclusive);
}

}  // namespace Vexmoor
