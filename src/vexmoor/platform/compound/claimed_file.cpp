#include "vexmoor/platform/compound/claimed_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/replacement_file.h"

namespace Vexmoor::detail::compound {
namespace {

// Each holder announces what it does and what it denies by a shared lock on one byte apiece, far
// beyond any contents. Shared locks need no write access to the file.
enum class Mark : off_t { Reading = off_t{1} << 61, Writing, DenyingReading, DenyingWriting };

struct flock LockOn(Mark mark, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(mark);
  lock.l_len = 1;
  return lock;
}

/// Sets our mark before it looks for the opposing one, so two rivals cannot both succeed. A file
/// system without locks is used without them.
void Announce(const File& file, Mark ours, Mark opposing) {
  struct flock announcement = LockOn(ours, F_RDLCK);
  struct flock rival = LockOn(opposing, F_WRLCK);
  const bool refused =
      ::fcntl(file.NativeHandle(), F_OFD_SETLK, &announcement) < 0
          ? errno == EAGAIN || errno == EACCES
          : ::fcntl(file.NativeHandle(), F_OFD_GETLK, &rival) == 0 && rival.l_type != F_UNLCK;
  if (refused) ThrowFileError(SystemError::kSharingViolation, CString::FromPath(file.Path()));
}

void Claim(const File& file, OpenMode mode) {
  if (mode.Reads()) Announce(file, Mark::Reading, Mark::DenyingReading);
  if (mode.Writes()) Announce(file, Mark::Writing, Mark::DenyingWriting);
  if (mode.DeniesReading()) Announce(file, Mark::DenyingReading, Mark::Reading);
  if (mode.DeniesWriting()) Announce(file, Mark::DenyingWriting, Mark::Writing);
}

bool IsStillAtItsPath(const File& file) {
  FileStatus named;
  return QueryStatus(AT_FDCWD, file.Path().c_str(), 0, named) &&
         named.identity == file.Status().identity;
}

}  // namespace

ClaimedFile::ClaimedFile(const std::filesystem::path& path, OpenMode mode, bool create)
    : m_mode(mode) {
  // The working folder may change before the commit.
  m_path = path.empty() ? path : std::filesystem::absolute(path);
  // A writer may replace the file between our opening and our claiming it.
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Open(create);
    Claim(m_file, mode);
    if (IsStillAtItsPath(m_file)) return;
  }
  ThrowFileError(SystemError::kSharingViolation, CString::FromPath(path));
}

ClaimedFile::~ClaimedFile() {
  if (m_isPlaceholder) DiscardFile(m_path);
}

void ClaimedFile::Open(bool create) {
  m_isPlaceholder = create && !(m_mode.Replaces() && ::access(m_path.c_str(), F_OK) == 0);
  const File::Mode existing = m_mode.Writes() ? File::Mode::ReadWrite : File::Mode::Read;
  m_file = File::Open(m_path, m_isPlaceholder ? File::Mode::CreateNew : existing);
}

Bytes ClaimedFile::Read() const {
  if (!HasSignature(m_file)) return {};
  if (m_file.Size() > kMaxFileSize) ThrowFileError(SystemError::kNotEnoughMemory);
  Bytes image(m_file.Size());
  m_file.ReadExactAt(0, image);
  return image;
}

void ClaimedFile::Replace(ByteView image) {
  ReplacementFile replacement(m_path);
  replacement.Get().Write(image);
  Claim(replacement.Get(), m_mode);
  replacement.Commit();
  m_file = std::move(replacement.Get());
  m_isPlaceholder = false;
}

bool HasSignature(const File& file) {
  std::array<std::byte, sizeof(Signature)> start{};
  return HasSignature(ByteView(start).first(file.ReadAt(0, start)));
}

}  // namespace Vexmoor::detail::compound
