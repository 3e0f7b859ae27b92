#pragma once

#include "vexmoor/platform/cxx20.h"

#include <memory>
#include <optional>

namespace Vexmoor::detail {

/// A document that a bracket owns, or none. It never saves itself, and a copy holds a copy of it.
///
/// The default document that it starts with is made when it is first asked for: a long sequence
/// is cut into thousands of brackets, most of whose documents are replaced unseen.
template <class Document>
class HeldDocument {
 public:
  HeldDocument() = default;
  HeldDocument(const HeldDocument& other) { *this = other; }
  HeldDocument& operator=(const HeldDocument& other) {
    if (other.m_document) {
      HoldCopy(other.m_document->get());
    } else {
      m_document.reset();
    }
    return *this;
  }
  ~HeldDocument() = default;

  Document* Get() const {
    if (!m_document) m_document.emplace(new Document());
    return m_document->get();
  }

  /// Null leaves none; the document that is held changes nothing.
  void HoldCopy(const Document* source) {
    if (m_document && m_document->get() == source) return;
    m_document = Pointer(source ? new Document(*source) : nullptr);
  }

 private:
  struct Discard {
    void operator()(Document* document) const {
      document->AbortChanges();
      delete document;
    }
  };
  using Pointer = std::unique_ptr<Document, Discard>;

  mutable std::optional<Pointer> m_document;  // nothing until the default is made
};

}  // namespace Vexmoor::detail
