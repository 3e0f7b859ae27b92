// The contents of a compound file as a tree in memory, and the way to and from its bytes.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "vexmoor/platform/compound/layout.h"
#include "vexmoor/platform/cstring.h"

namespace Vexmoor::detail::compound {

using Bytes = std::vector<std::byte>;

/// Storages nest no deeper than this, so that the tree can be walked by recursion.
inline constexpr int kMaxDepth = 128;

/// Shorter names first, then by upper-cased code unit.
struct DirectoryOrder {
  bool operator()(const CString& a, const CString& b) const;
};

/// A storage or a stream. Its parent owns it; open objects only watch it, and so learn of its end.
struct Element {
  /// A copy of all that this holds, none of it open.
  std::shared_ptr<Element> Clone() const;
  /// The number of levels below this one.
  int Height() const;
  /// Whether `other` is this element or lies below it.
  bool Contains(const Element& other) const;

  bool isStream = false;
  bool isOpen = false;
  Attributes attributes{};
  Bytes bytes;
  std::map<CString, std::shared_ptr<Element>, DirectoryOrder> children;
};

/// Whether `start`, the first bytes of a file, are those of a compound file.
bool HasSignature(ByteView start);

/// Reads a file of version 3 or 4 in time and memory proportional to its size. Throws
/// `CCorruptFileException`.
Element ReadImage(ByteView image);

/// A file of version 3; the same tree always gives the same bytes. Throws `CFileException` when the
/// tree is too large for one.
Bytes WriteImage(const Element& root);

}  // namespace Vexmoor::detail::compound
