/*
 * Reads and writes regular files through a descriptor, keeping the position and a write buffer in
 * the object rather than in the system. `Write` gathers small pieces in `m_buffer`, whose bytes
 * belong just before `m_position`; `Flush` derives their offset from that and passes them to
 * `WriteThrough`. Reads, seeks, `Status` and direct writes flush first, so they act on the file as
 * the caller has written it. Data that must survive a crash needs `Sync` before `Close`.
 */
#include "vexmoor/platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "vexmoor/platform/access_list.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/fault_hook.h"
#include "vexmoor/platform/file_system.h"

namespace Vexmoor {
namespace {

using detail::ConsultFaultHook;
using detail::DiskOperation;
using detail::ThrowErrno;
using detail::Uninterrupted;

constexpr std::size_t kBufferSize = 64 << 10;
constexpr std::uint64_t kCopyChunkSize = 1 << 20;
constexpr std::uint64_t kLastOffset = std::numeric_limits<off_t>::max();

int FlagsOf(File::Mode mode) {
  switch (mode) {
    case File::Mode::Read: return O_RDONLY;
    case File::Mode::ReadWrite: return O_RDWR;
    case File::Mode::Create: return O_RDWR | O_CREAT | O_TRUNC;
    case File::Mode::CreateNew: return O_RDWR | O_CREAT | O_EXCL;
    case File::Mode::OpenOrCreate: return O_RDWR | O_CREAT;
  }
  return O_RDONLY;
}

std::uint64_t Nanoseconds(const statx_timestamp& time) {
  return static_cast<std::uint64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

bool detail::QueryStatus(int folder, const char* path, int flags, FileStatus& status) {
  struct statx info {};
  // Birth time is optional in `statx`, so `stx_mask` decides whether it is used. On failure
  // `status` keeps its old contents.
  if (::statx(folder, path, flags, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return false;
  status = {.identity = {.device = makedev(info.stx_dev_major, info.stx_dev_minor),
                         .inode = info.stx_ino,
                         .birth = info.stx_mask & STATX_BTIME ? Nanoseconds(info.stx_btime) : 0},
            .size = info.stx_size,
            .modified = Nanoseconds(info.stx_mtime),
            .owner = info.stx_uid,
            .group = info.stx_gid,
            .permissions = info.stx_mode & 0777U,
            .links = info.stx_nlink,
            .isRegular = S_ISREG(info.stx_mode)};
  return true;
}

File File::Open(const std::filesystem::path& path, Mode mode, Links links,
                std::uint32_t permissions) {
  // The system would stop at the zero and open another file than the one named.
  if (path.native().find('\0') != std::string::npos) ThrowErrno(EINVAL, path);
  // `O_NONBLOCK` keeps the open from waiting for the other end of a pipe, and `O_CLOEXEC` keeps
  // the descriptor out of programs this process starts.
  const int flags =
      FlagsOf(mode) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
  File file;
  file.m_path = path;
  file.m_writable = mode != Mode::Read;
  file.m_descriptor =
      detail::Descriptor(Uninterrupted([&] { return ::open(path.c_str(), flags, permissions); }));
  // Opening a socket, for one, fails with `ENXIO`; it is reported like other files that are not
  // regular.
  if (!file.IsOpen()) ThrowErrno(errno == ENXIO ? EACCES : errno, path);
  // Asking the open descriptor and not the path means the answer holds for the very file that was
  // opened. A folder opened for reading gets this far and is refused here.
  if (!file.Status().isRegular) ThrowErrno(EACCES, path);
  return file;
}

File::~File() {
  // A failing flush changes the thread's last error, which a destructor must not do behind the
  // back of code that is about to read it.
  const DWORD lastError = GetLastError();
  try {
    Flush();
  } catch (const std::exception&) {
    SetLastError(lastError);
  }
}

void File::Swap(File& other) noexcept {
  std::swap(m_descriptor, other.m_descriptor);
  m_path.swap(other.m_path);
  std::swap(m_writable, other.m_writable);
  std::swap(m_position, other.m_position);
  m_buffer.swap(other.m_buffer);
}

FileStatus File::Status() const {
  Flush();
  FileStatus status;
  if (!detail::QueryStatus(NativeHandle(), "", AT_EMPTY_PATH, status)) ThrowErrno(errno, m_path);
  return status;
}

std::uint64_t File::Size() const {
  // Nothing here uses the system's position, and this is the cheapest way to ask.
  const off_t size = ::lseek(NativeHandle(), 0, SEEK_END);
  if (size < 0) ThrowErrno(errno, m_path);
  // Buffered bytes end at `m_position`: with 100 bytes on disk and 20 more buffered after them,
  // the system says 100 and the position 120. With an empty buffer the position is ignored, as
  // `Seek` may have put it past the end.
  return std::max(static_cast<std::uint64_t>(size), m_buffer.empty() ? 0 : m_position);
}

void File::Seek(std::int64_t position) {
  if (position < 0) {
    ThrowFileError(SystemError::kNegativeSeek, SystemErrorText(SystemError::kNegativeSeek));
  }
  // The buffer's place in the file is derived from `m_position`, so it has to be written before
  // the position moves.
  Flush();
  m_position = static_cast<std::uint64_t>(position);
}

void File::Rewind(std::uint64_t position) noexcept {
  if (position >= m_position) return;
  // Only the tail of the buffer goes. At position 120 with 20 bytes buffered, going back to 110
  // keeps 10 of them and going back to 50 keeps none. Bytes the system already has stay in the
  // file.
  m_buffer.resize(m_buffer.size() - std::min(m_buffer.size(), m_position - position));
  m_position = position;
}

std::size_t File::Read(MutableByteView bytes) {
  const std::size_t count = ReadAt(m_position, bytes);
  m_position += count;
  return count;
}

std::size_t File::ReadAt(std::uint64_t offset, MutableByteView bytes) const {
  Flush();
  // Keeps `offset + done` within `off_t`. No file reaches further, so this counts as the end.
  if (offset > kLastOffset - bytes.size()) return 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = Uninterrupted([&] {
      return ::pread(NativeHandle(), bytes.data() + done, bytes.size() - done,
                     static_cast<off_t>(offset + done));
    });
    if (count < 0) ThrowErrno(errno, m_path);
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

void File::ReadExactAt(std::uint64_t offset, MutableByteView bytes) const {
  if (ReadAt(offset, bytes) != bytes.size()) ThrowCorrupt("the file ends early");
}

void File::Write(ByteView bytes) {
  if (!m_writable) ThrowErrno(IsOpen() ? EACCES : EBADF, m_path);
  // This also leaves the buffer empty before a direct write, since a large piece plus even one
  // buffered byte exceeds the limit. Without that, the older bytes would later be placed by a
  // position that has moved on.
  if (m_buffer.size() + bytes.size() > kBufferSize) Flush();
  if (bytes.size() >= kBufferSize) {
    WriteThrough(m_position, bytes);
  } else {
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
  }
  // Reached only when nothing threw, so after a failure the position still matches the buffer.
  m_position += bytes.size();
}

void File::WriteAt(std::uint64_t offset, ByteView bytes) {
  if (!m_writable) ThrowErrno(IsOpen() ? EACCES : EBADF, m_path);
  // Older buffered bytes must land first, or a later flush would overwrite these where the two
  // overlap.
  Flush();
  WriteThrough(offset, bytes);
}

void File::WriteThrough(std::uint64_t offset, ByteView bytes) const {
  ConsultFaultHook(DiskOperation::Write, m_path);
  while (!bytes.empty()) {
    const ssize_t count = Uninterrupted([&] {
      return ::pwrite(NativeHandle(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    });
    // A count of 0 would repeat the loop forever, so it is reported as a full disk.
    if (count <= 0) ThrowErrno(count < 0 ? errno : ENOSPC, m_path);
    offset += static_cast<std::uint64_t>(count);
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
}

void File::WriteFrom(const File& source, std::uint64_t offset, std::uint64_t size) {
  source.Flush();
  if (size >= kBufferSize) {
    // The system's copy writes at `m_position` directly, so the bytes before it must be out and
    // the buffer empty.
    Flush();
    ConsultFaultHook(DiskOperation::Write, m_path);
  }
  while (size >= kBufferSize) {
    auto from = static_cast<off_t>(offset);
    auto to = static_cast<off_t>(m_position);
    const ssize_t count =
        ::copy_file_range(source.NativeHandle(), &from, NativeHandle(), &to, size, 0);
    // Whatever stopped the system, the plain way below either gets past it or reports it.
    if (count <= 0) break;
    offset += static_cast<std::uint64_t>(count);
    m_position += static_cast<std::uint64_t>(count);
    size -= static_cast<std::uint64_t>(count);
  }
  // Carries what the loop above left, at most 1 MiB at a time. Full chunks bypass the buffer in
  // `Write`, while a tail below 64 KiB is gathered in it.
  std::vector<std::byte> chunk(std::min(size, kCopyChunkSize));
  while (size > 0) {
    const MutableByteView part = std::span(chunk).first(std::min(size, kCopyChunkSize));
    source.ReadExactAt(offset, part);
    Write(part);
    offset += part.size();
    size -= part.size();
  }
}

void File::Reserve(std::uint64_t size) {
  Flush();
  if (size == 0) return;
  ConsultFaultHook(DiskOperation::Reserve, m_path);
  // `posix_fallocate` returns its error instead of setting `errno`, so the retry looks at the
  // result.
  int error = EINTR;
  while (error == EINTR) error = ::posix_fallocate(NativeHandle(), 0, static_cast<off_t>(size));
  if (error) ThrowErrno(error, m_path);
}

void File::ShareLike(const FileStatus& model) {
  constexpr auto kSameOwner = static_cast<uid_t>(-1);
  // Giving a file to another owner usually needs privilege; where that is refused, changing the
  // group alone may still be allowed.
  const bool sameGroup = ::fchown(NativeHandle(), model.owner, model.group) == 0 ||
                         ::fchown(NativeHandle(), kSameOwner, model.group) == 0;
  // A file's group is how its maker shows that the list lets them write: see `IsTrusted`.
  for (const Grant& grant : model.grants) {
    if (grant.kind != Grant::Kind::Group || !(grant.rights & S_IWOTH)) continue;
    if (sameGroup && (model.permissions & S_IWGRP)) break;
    if (::fchown(NativeHandle(), kSameOwner, grant.id) == 0) break;
  }
  if (!model.grants.empty() && detail::WriteAccessList(*this, model)) return;

  std::uint32_t permissions = model.permissions;
  // Each grant can only take bits away from the group and others: 0664 with a grant of 4 becomes
  // 0644.
  for (const Grant& grant : model.grants) permissions &= S_IRWXU | grant.rights << 3 | grant.rights;
  if (!sameGroup || (!model.grants.empty() && Status().group != model.group)) {
    // The group keeps only the bits that others have too, so 0664 becomes 0644 and 0640 becomes
    // 0600.
    permissions &= S_IRWXU | (permissions & S_IRWXO) << 3 | S_IRWXO;
  }
  detail::RemoveAccessList(*this);
  SetPermissions(permissions);
}

void File::SetPermissions(std::uint32_t permissions) {
  // A file system without permissions refuses, and leaves nothing to protect.
  if (::fchmod(NativeHandle(), permissions) && errno != EPERM && errno != EOPNOTSUPP) {
    ThrowErrno(errno, m_path);
  }
}

void File::Rename(const std::filesystem::path& path) {
  RenameFile(m_path, path);
  // Left alone when the rename throws, so it still names the file.
  m_path = path;
}

void File::Flush() const {
  if (m_buffer.empty()) return;
  // If this throws, the buffer is not cleared, and the next flush tries the same bytes at the same
  // offset.
  WriteThrough(m_position - m_buffer.size(), m_buffer);
  m_buffer.clear();
}

void File::Sync() {
  Flush();
  ConsultFaultHook(DiskOperation::Sync, m_path);
  if (Uninterrupted([&] { return ::fdatasync(NativeHandle()); })) ThrowErrno(errno, m_path);
}

void File::Close() {
  if (!IsOpen()) return;
  // From here on `closing` owns the descriptor, so a throw below still closes it while this object
  // is already not open.
  File closing = std::move(*this);
  m_path = closing.m_path;
  // Taken out so that the destructor of `closing` does not try a failed write a second time.
  const std::vector<std::byte> rest = std::exchange(closing.m_buffer, {});
  if (!rest.empty()) closing.WriteThrough(closing.m_position - rest.size(), rest);
  // A network file system may report a failed write only now.
  if (::close(closing.m_descriptor.Release()) && errno != EINTR) ThrowErrno(errno, m_path);
}

}  // namespace Vexmoor
