/*
 * Carries access rights between FileStatus and the extended attribute in which Linux keeps a POSIX
 * access list. Reading applies the list's mask, so a FileStatus holds rights as they take effect;
 * writing works out a new mask. Writing also restates the model for a file with another owner or
 * group, by means of PutGrant and RightsOfAnyGroup. CopyAccessList does none of this and moves the
 * raw bytes.
 */
#include "vexmoor/platform/access_list.h"

#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <span>

#include "vexmoor/platform/descriptor.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor::detail {
namespace {

using enum Grant::Kind;
using Entry = posix_acl_xattr_entry;

constexpr const char* kAttribute = "system.posix_acl_access";
constexpr posix_acl_xattr_header kHeader = {POSIX_ACL_XATTR_VERSION};

// Cutting the rights to three bits lets callers pass a shifted mode as it is: 0640 >> 3 is 064,
// which leaves 4.
Entry MakeEntry(std::uint16_t tag, std::uint32_t rights, std::uint32_t id = 0) {
  return {tag, static_cast<std::uint16_t>(rights & S_IRWXO), id};
}

/// The same rights, said for a file of the owner and group of `file`.
FileStatus Restated(FileStatus model, const FileStatus& file) {
  if (file.owner != model.owner) PutGrant(model, {User, model.owner, model.permissions >> 6});
  if (file.group != model.group) {
    // Goes in before RightsOfAnyGroup is called, so that the model group's rights count there. A
    // model of 0664 leaves the file's own group 4 & 6 = 4, which makes 0644.
    PutGrant(model, {Group, model.group, (model.permissions & S_IRWXG) >> 3});
    model.permissions = (model.permissions & (S_IRWXU | S_IRWXO)) | RightsOfAnyGroup(model) << 3;
  }
  return model;
}

}  // namespace

void ReadAccessList(const std::filesystem::path& path, FileStatus& status) {
  const ssize_t size = ::getxattr(path.c_str(), kAttribute, nullptr, 0);
  if (size <= 0) return;
  std::vector<std::byte> list(static_cast<std::size_t>(size));
  if (::getxattr(path.c_str(), kAttribute, list.data(), list.size()) != size) {
    // The list changed in between or could not be read. With a list in place the group bits of the
    // mode are its mask, not the group's own rights, so only the owner's bits are kept.
    status.permissions &= S_IRWXU;
    return;
  }
  // Taken before the loop, because the owning group's entry narrows these same bits: a mode of
  // 0670 with a group entry of 4 becomes 0640.
  const std::uint32_t mask = (status.permissions & S_IRWXG) >> 3;
  for (std::size_t at = sizeof kHeader; at + sizeof(Entry) <= list.size(); at += sizeof(Entry)) {
    const auto entry = LoadAt<Entry>(list, at);
    const std::uint32_t rights = entry.e_perm & mask;
    if (entry.e_tag == ACL_GROUP_OBJ) status.permissions &= S_IRWXU | rights << 3 | S_IRWXO;
    if (entry.e_tag == ACL_USER) status.grants.push_back({User, entry.e_id, rights});
    if (entry.e_tag == ACL_GROUP) status.grants.push_back({Group, entry.e_id, rights});
  }
}

bool WriteAccessList(const File& file, const FileStatus& model) {
  const FileStatus wanted = Restated(model, file.Status());
  std::vector<Entry> entries = {MakeEntry(ACL_USER_OBJ, wanted.permissions >> 6),
                                MakeEntry(ACL_GROUP_OBJ, wanted.permissions >> 3),
                                MakeEntry(ACL_OTHER, wanted.permissions)};
  // The system skips a list whose mask is empty, and with it the entries that refuse.
  std::uint32_t mask = wanted.permissions >> 3 | S_IROTH;
  for (const Grant& grant : wanted.grants) {
    entries.push_back(MakeEntry(grant.kind == User ? ACL_USER : ACL_GROUP, grant.rights, grant.id));
    // The mask caps named users and all groups, so it has to include each right granted to them.
    mask |= grant.rights;
  }
  entries.push_back(MakeEntry(ACL_MASK, mask));
  // Linux rejects a list whose tags are out of order; the order it wants is that of their numeric
  // values.
  std::ranges::sort(entries, {}, [](const Entry& e) { return std::pair(e.e_tag, e.e_id); });

  std::vector<std::byte> list(sizeof kHeader + entries.size() * sizeof(Entry));
  // The inner copy writes the header and returns the place where the entries begin.
  std::ranges::copy(std::as_bytes(std::span(entries)),
                    std::ranges::copy(BytesOf(kHeader), list.begin()).out);
  return ::fsetxattr(file.NativeHandle(), kAttribute, list.data(), list.size(), 0) == 0;
}

void CopyAccessList(const std::filesystem::path& from, const File& to) {
  const ssize_t size = ::getxattr(from.c_str(), kAttribute, nullptr, 0);
  if (size <= 0) return;
  std::vector<char> list(static_cast<std::size_t>(size));
  if (::getxattr(from.c_str(), kAttribute, list.data(), list.size()) != size ||
      ::fsetxattr(to.NativeHandle(), kAttribute, list.data(), list.size(), 0) != 0) {
    ThrowErrno(errno, from);
  }
}

void RemoveAccessList(const File& file) { ::fremovexattr(file.NativeHandle(), kAttribute); }

// The result points into the grants of status, so a later PutGrant can invalidate it.
const Grant* FindGrant(const FileStatus& status, Grant::Kind kind, std::uint32_t id) {
  const auto found = std::ranges::find_if(
      status.grants, [&](const Grant& grant) { return grant.kind == kind && grant.id == id; });
  return found == status.grants.end() ? nullptr : &*found;
}

// Replaces an earlier grant of the same kind and id, so the newest one counts.
void PutGrant(FileStatus& status, const Grant& grant) {
  std::erase_if(status.grants,
                [&](const Grant& old) { return old.kind == grant.kind && old.id == grant.id; });
  status.grants.push_back(grant);
}

std::uint32_t RightsOfAnyGroup(const FileStatus& status) {
  // Starts from the rights of others and keeps the bits that each group grant has too: 5 with
  // grants of 7 and 1 leaves 1. The owning group's own bits play no part.
  std::uint32_t rights = status.permissions & S_IRWXO;
  for (const Grant& grant : status.grants) {
    if (grant.kind == Group) rights &= grant.rights;
  }
  return rights;
}

}  // namespace Vexmoor::detail
