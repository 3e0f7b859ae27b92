#include "vexmoor/platform/shared_scope.h"

#include <sys/stat.h>
#include <unistd.h>

#include "vexmoor/platform/access_list.h"
#include "vexmoor/platform/file_system.h"

namespace Vexmoor {
namespace {

/// Whether `folder`, which is closed to others, is known to let in whom `grant` names.
bool LetsIn(const FileStatus& folder, const Grant& grant) {
  const bool isUser = grant.kind == Grant::Kind::User;
  if (grant.id == (isUser ? folder.owner : folder.group)) {
    return folder.permissions & (isUser ? S_IXUSR : S_IXGRP);
  }
  const Grant* entry = detail::FindGrant(folder, grant.kind, grant.id);
  return entry && (entry->rights & S_IXOTH);
}

/// Takes from `status` the rights of those whom `folder` keeps out.
void HeedFolder(const FileStatus& folder, FileStatus& status) {
  for (const Grant& entry : folder.grants) {
    if (entry.rights & S_IXOTH) continue;
    detail::PutGrant(status, {entry.kind, entry.id, 0});
    if (entry.kind == Grant::Kind::Group && entry.id == status.group) {
      status.permissions &= S_IRWXU | S_IRWXO;
    }
  }
  if (folder.permissions & S_IXOTH) return;

  std::uint32_t groupRights = 0;
  if (folder.permissions & S_IXGRP) {
    groupRights = folder.group == status.group ? status.permissions & S_IRWXG
                                               : detail::RightsOfAnyGroup(status) << 3;
    status.group = folder.group;
  }
  status.permissions = (status.permissions & S_IRWXU) | groupRights;
  for (Grant& grant : status.grants) {
    if (!LetsIn(folder, grant)) grant.rights = 0;
  }
}

void HeedFolders(std::filesystem::path path, FileStatus& status) {
  while (path.has_relative_path()) {
    path = path.parent_path();
    std::optional<FileStatus> folder = StatusOf(path);
    if (!folder) continue;
    detail::ReadAccessList(path, *folder);
    HeedFolder(*folder, status);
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
  detail::ReadAccessList(canonical, m_document);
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
