// One small valid document of every type, for the damage sweep and the fuzzers to start from.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace Vexmoor::test {

/// How stored bytes are opened.
enum class DocumentKind : std::uint8_t {
  Raw,
  /// Embedded in another document.
  FlatMethod,
  /// A header and then the content, which become two streams of a sound compound file.
  MethodStreams,
  /// The whole compound file.
  CompoundMethod,
  Tune,
  Processing,
  Sequence,
  Quantitation,
  Brackets,
  Results,
  Calibration,
};
inline constexpr int kDocumentKinds = static_cast<int>(DocumentKind::Calibration) + 1;

struct SampleDocument {
  /// Letters and digits only.
  std::string name;
  DocumentKind kind;
  /// Makes the bytes, with the help of files in the current world.
  std::function<Bytes()> build;
};

std::vector<SampleDocument> SampleDocuments();

}  // namespace Vexmoor::test
