// What a client does with a document, done to bytes that may be anything.
#pragma once

#include "support/sample_documents.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor::test {

/// Puts `stored` into a file of the current world, with its checksum repaired, opens that and, if
/// it opens, uses it. Returns whether it opened, and leaves no file of its own behind.
///
/// Any exception is a fault of the library: one that its interface does not announce, or a
/// `std::logic_error` that names a broken promise.
bool OpenAndUse(DocumentKind kind, ByteView stored);

/// Runs a query that may refuse damaged data by throwing.
void MayRefuse(const auto& query) {
  try {
    query();
  } catch (const CFileException&) {
  } catch (const COleException&) {
  } catch (const CMemoryException&) {
  }
}

/// Throws `std::logic_error` unless the promise holds.
void Require(bool holds, const char* promise);

/// Reads both ends of bytes that the library has handed out, for the sanitizers to check.
void Touch(ByteView bytes);

}  // namespace Vexmoor::test
