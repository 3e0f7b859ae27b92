#include "vexmoor/platform/shared_scope.h"

#include <sys/stat.h>
#include <unistd.h>

#include "vexmoor/platform/file_system.h"

namespace Vexmoor {
namespace {

/// Takes from `status` the rights of those whom the folders above `path` keep out.
void HeedFolders(std::filesystem::path path, FileStatus& status) {
  while (path.has_relative_path()) {
    path = path.parent_path();
    const std::optional<FileStatus> folder = StatusOf(path);
    if (!folder || (folder->permissions & S_IXOTH)) continue;
    std::uint32_t groupRights = 0;
    if (folder->permissions & S_IXGRP) {
      groupRights = folder->group == status.group ? status.permissions & S_IRWXG
                                                  : (status.permissions & S_IRWXO) << 3;
      status.group = folder->group;
    }
    status.permissions = (status.permissions & S_IRWXU) | groupRights;
  }
}

}  // namespace

SharedScope::SharedScope(const std::filesystem::path& document) {
  if (const auto status = StatusOf(document)) Describe(document, *status);
}

SharedScope::SharedScope(const File& document) {
  if (!document.IsOpen()) return;
  Describe(document.Path(), document.Status());
  m_mayPublish |= document.IsWritable();
}

SharedScope SharedScope::OfUser() {
  SharedScope scope;
  scope.m_document = {
      .identity = {}, .owner = ::geteuid(), .group = ::getegid(), .permissions = 0600};
  scope.m_key = "user " + std::to_string(::geteuid());
  scope.m_mayPublish = true;
  return scope;
}

void SharedScope::Describe(const std::filesystem::path& path, const FileStatus& status) {
  const std::filesystem::path canonical = CanonicalPath(path);
  m_document = status;
  HeedFolders(canonical, m_document);
  m_mayPublish = MayWrite(path);
  m_key = canonical.native();
  const FileIdentity& identity = status.identity;
  for (const std::uint64_t number : {identity.device, identity.inode, identity.birth}) {
    m_key += '\0' + std::to_string(number);
  }
}

SharedScope SharedScope::Within(const CString& part) const {
  SharedScope inner = *this;
  if (!IsPrivate()) inner.m_key += '\0' + part.ToUtf8();
  return inner;
}

std::string SharedScope::NameOf(const CString& tag) const {
  return detail::SharedName(m_key + '\0' + tag.ToUtf8());
}

std::string detail::SharedName(std::string_view key) {
  // FNV-1a. A collision made on purpose gains nothing that planting a file would not.
  __extension__ using Hash = unsigned __int128;
  constexpr Hash kPrime = Hash{1} << 88 | 0x13B;
  Hash hash = Hash{0x6C62272E07BB0142} << 64 | 0x62B821756295C58D;
  for (const char byte : key) hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;

  std::string name(kSharedNamePrefix);
  for (int shift = 124; shift >= 0; shift -= 4) {
    name += "0123456789abcdef"[static_cast<std::size_t>(hash >> shift) & 0xF];
  }
  return name;
}

}  // namespace Vexmoor
