#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "vexmoor/platform/descriptor.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// Tells a file from every other, whatever its names, and from one that took its place.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  /// Nanoseconds since 1970, or 0 where the file system does not say. Inodes are reused.
  std::uint64_t birth = 0;

  auto operator<=>(const FileIdentity&) const = default;
};

/// What a file's access list gives to one user or group.
struct Grant {
  enum class Kind { User, Group };

  Kind kind = Kind::User;
  std::uint32_t id = 0;
  /// One digit of permission bits.
  std::uint32_t rights = 0;
};

/// What the system knows of a file.
struct FileStatus {
  FileIdentity identity;
  std::uint64_t size = 0;
  /// Of the last change to the contents, in nanoseconds since 1970.
  std::uint64_t modified = 0;
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  /// The permission bits, such as 0644.
  std::uint32_t permissions = 0;
  /// How many names the file has; 0 once it has been removed or replaced.
  std::uint32_t links = 0;
  bool isRegular = false;
  /// Filled only by `detail::ReadAccessList`.
  std::vector<Grant> grants = {};
};

/// An open regular file with a position. Every fault throws `CFileException` and sets the last
/// error.
///
/// Small writes are gathered in a buffer, which every other operation writes out first. Bytes that
/// could not be written stay in it, so no later `Flush`, `Sync` or `Close` succeeds without them.
/// While nothing is buffered, any number of threads may call the const members.
class File {
 public:
  enum class Mode {
    Read,
    ReadWrite,
    /// For reading and writing; makes the file or empties it.
    Create,
    /// For reading and writing; fails with `kFileExists` when the name is taken.
    CreateNew,
    /// For reading and writing; makes the file or keeps what it holds.
    OpenOrCreate,
  };

  /// Whether the last part of a path may be a symbolic link.
  enum class Links { Follow, Refuse };

  /// Never blocks: anything but a regular file is `kAccessDenied`. A file that this call makes gets
  /// `permissions` less the process's mask.
  static File Open(const std::filesystem::path& path, Mode mode, Links links = Links::Follow,
                   std::uint32_t permissions = 0666);

  /// A file that is not open.
  File() = default;
  File(File&& other) noexcept { Swap(other); }
  File& operator=(File other) noexcept {
    Swap(other);
    return *this;
  }
  /// Writes out the buffer but cannot report a failure: a writer calls `Close`.
  ~File();

  bool IsOpen() const { return static_cast<bool>(m_descriptor); }
  bool IsWritable() const { return m_writable; }
  /// The path as it was given to `Open` or `Rename`.
  const std::filesystem::path& Path() const { return m_path; }
  FileStatus Status() const;
  /// Includes what is still buffered.
  std::uint64_t Size() const;

  std::uint64_t Position() const { return m_position; }
  /// The same, in the type of the positions that files store.
  std::int64_t SignedPosition() const { return static_cast<std::int64_t>(Position()); }
  /// From the start of the file. A position past the end is allowed, a negative one is not.
  void Seek(std::int64_t position);
  /// Takes back a failed write: goes back to `position` and forgets what is buffered beyond it.
  void Rewind(std::uint64_t position) noexcept;

  /// These return the number of bytes read, which is short only at the end of the file.
  std::size_t Read(MutableByteView bytes);
  std::size_t ReadAt(std::uint64_t offset, MutableByteView bytes) const;
  /// Throws `CCorruptFileException` when the file ends first.
  void ReadExactAt(std::uint64_t offset, MutableByteView bytes) const;

  void Write(ByteView bytes);
  /// Unbuffered; leaves the position alone.
  void WriteAt(std::uint64_t offset, ByteView bytes);
  /// Writes the `size` bytes at `offset` of `source`, without passing them through this process
  /// where the system can. Throws `CCorruptFileException` when `source` ends first.
  void WriteFrom(const File& source, std::uint64_t offset, std::uint64_t size);

  /// Makes the file at least `size` bytes long and sets aside disk space for all of them.
  void Reserve(std::uint64_t size);
  /// Gives this file the permissions and grants of `model` and, as far as the system allows, its
  /// owner and group. Where the group cannot be given, ours gets no more than everybody else; where
  /// the grants cannot, nobody gets more than the least of them.
  void ShareLike(const FileStatus& model);
  void SetPermissions(std::uint32_t permissions);

  /// Gives the open file the name `path`, replacing any file of that name.
  void Rename(const std::filesystem::path& path);

  /// Hands the buffer to the system, so that other processes see it.
  void Flush() const;
  /// Returns once everything written is on the disk.
  void Sync();
  /// Flushes and closes; the file is closed even when this throws.
  void Close();

  /// For this folder's other classes.
  int NativeHandle() const { return m_descriptor.Get(); }

 private:
  void Swap(File& other) noexcept;
  void WriteThrough(std::uint64_t offset, ByteView bytes) const;

  detail::Descriptor m_descriptor;
  std::filesystem::path m_path;
  bool m_writable = false;
  std::uint64_t m_position = 0;
  /// The bytes just before `m_position` that the system has not seen yet.
  mutable std::vector<std::byte> m_buffer;
};

namespace detail {
/// `statx` on `path` from `folder` with `flags`; false, with `errno` set, on failure.
bool QueryStatus(int folder, const char* path, int flags, FileStatus& status);
}  // namespace detail

}  // namespace Vexmoor
