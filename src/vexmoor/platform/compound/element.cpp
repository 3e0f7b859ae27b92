/*
 * Orders element names, and copies, measures and searches a tree of elements by recursion through
 * the children.
 */
#include "vexmoor/platform/compound/element.h"

#include <algorithm>

namespace Vexmoor::detail::compound {

bool DirectoryOrder::operator()(const CString& a, const CString& b) const {
  if (a.GetLength() != b.GetLength()) return a.GetLength() < b.GetLength();
  return std::ranges::lexicographical_compare(a, b, {}, ToUpper, ToUpper);
}

std::shared_ptr<Element> Element::Clone() const {
  // The copy at first shares its children with the original. The loop below gives it its own, or a
  // change to one tree would show in the other.
  auto copy = std::make_shared<Element>(*this);
  copy->isOpen = false;
  for (auto& [name, child] : copy->children) child = child->Clone();
  return copy;
}

int Element::Height() const {
  int height = 0;
  for (const auto& [name, child] : children) height = std::max(height, child->Height() + 1);
  return height;
}

bool Element::Contains(const Element& other) const {
  return this == &other || std::ranges::any_of(children, [&](const auto& child) {
           return child.second->Contains(other);
         });
}

}  // namespace Vexmoor::detail::compound
