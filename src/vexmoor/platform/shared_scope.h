#pragma once

#include <filesystem>
#include <string>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor {

/// The document to which shared objects belong. It names them, and its permissions say who may
/// see and who may change them. Two spellings of a path give one scope; a file that replaced
/// another has a scope of its own.
class SharedScope {
 public:
  /// No document: what is made in this scope is private and owns no system object.
  SharedScope() = default;
  /// The file that has this name now. A missing file has no scope.
  explicit SharedScope(const std::filesystem::path& document);
  /// The open file, even if another has taken its name since.
  explicit SharedScope(const File& document);

  /// For objects of no document, which only this user's processes share.
  static SharedScope OfUser();

  /// A scope of its own for a part of the document, such as one device.
  SharedScope Within(const CString& part) const;

  bool IsPrivate() const { return m_key.empty(); }
  /// Whether this process may write the document, and so make objects that others see.
  bool MayPublish() const { return m_mayPublish; }
  /// The document as it was when the scope was made, less the rights of those who cannot reach it:
  /// the model for what is kept for it in a public folder.
  const FileStatus& Document() const { return m_document; }
  /// The system-wide name of the object `tag`.
  std::string NameOf(const CString& tag) const;

 private:
  void Describe(const std::filesystem::path& path, const FileStatus& status);

  std::string m_key;
  FileStatus m_document;
  bool m_mayPublish = false;
};

namespace detail {
inline constexpr std::string_view kSharedNamePrefix = "vexmoor-";

/// That prefix and a 128-bit hash of `key`.
std::string SharedName(std::string_view key);
}  // namespace detail

}  // namespace Vexmoor
