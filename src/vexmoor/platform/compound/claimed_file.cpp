#include "vexmoor/platform/compound/claimed_file.h"

#include <fcntl.h>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/replacement_file.h"

namespace Vexmoor::detail::compound {
namespace {

/// Each holder announces what it does and what it denies by a shared lock in one slot apiece.
/// Shared locks need no write access to the file.
enum Mark : int { kReading = kMaxFileSize, kWriting, kDenyingReading, kDenyingWriting };

std::unique_ptr<KernelLock> Claim(const File& file, OpenMode mode) {
  auto lock = std::make_unique<KernelLock>(
      [&] { return ::fcntl(file.NativeHandle(), F_DUPFD_CLOEXEC, 0); });
  if (!lock->IsOpen()) ThrowErrno(EMFILE, file.Path());

  // Our mark is set before we look for the opposing one, so two rivals cannot both succeed.
  const auto announce = [&](Mark ours, Mark opposing) {
    const bool marked = lock->TryLock(ours, KernelLock::Kind::Shared);
    if (!marked && errno != EAGAIN && errno != EACCES) return;  // a file system without locks
    if (!marked || lock->IsBlocked(opposing, KernelLock::Kind::Exclusive)) {
      ThrowFileError(SystemError::kSharingViolation, CString::FromPath(file.Path()));
    }
  };
  if (mode.Reads()) announce(kReading, kDenyingReading);
  if (mode.Writes()) announce(kWriting, kDenyingWriting);
  if (mode.DeniesReading()) announce(kDenyingReading, kReading);
  if (mode.DeniesWriting()) announce(kDenyingWriting, kWriting);
  return lock;
}

}  // namespace

ClaimedFile::ClaimedFile(const std::filesystem::path& path, OpenMode mode)
    : m_path(CanonicalPath(path)), m_mode(mode) {}

ClaimedFile::~ClaimedFile() {
  if (m_isPlaceholder) DiscardFile(m_path);
}

File ClaimedFile::Open(bool create) {
  // A writer may replace the file between our opening and our claiming it.
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const bool make = create && !(m_mode.Replaces() && FileExists(m_path));
    const File::Mode existing = m_mode.Writes() ? File::Mode::ReadWrite : File::Mode::Read;
    File file = File::Open(m_path, make ? File::Mode::CreateNew : existing);
    m_isPlaceholder = make;
    m_claim = Claim(file, m_mode);
    const std::optional<FileStatus> named = StatusOf(m_path);
    if (named && named->identity == file.Status().identity) return file;
    m_isPlaceholder = false;
  }
  ThrowFileError(SystemError::kSharingViolation, CString::FromPath(m_path));
}

Bytes ClaimedFile::OpenAndRead() {
  const File file = Open(/*create=*/false);
  if (!HasSignature(file)) return {};
  const std::uint64_t size = file.Size();
  if (size > kMaxFileSize) ThrowFileError(SystemError::kNotEnoughMemory);
  Bytes image(size);
  file.ReadExactAt(0, image);
  return image;
}

void ClaimedFile::Replace(ByteView image) {
  ReplacementFile replacement(m_path);
  replacement.Get().Write(image);
  auto claim = Claim(replacement.Get(), m_mode);
  replacement.Commit();
  m_claim = std::move(claim);
  m_isPlaceholder = false;
}

bool HasSignature(const File& file) {
  std::array<std::byte, sizeof(Signature)> start{};
  return HasSignature(ByteView(start).first(file.ReadAt(0, start)));
}

}  // namespace Vexmoor::detail::compound
