#include "vexmoor/instmethod/ms/ms_segment.h"

#include <optional>

#include "vexmoor/core/file_names.h"
#include "vexmoor/instmethod/tune/tune_method.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/settings.h"

namespace Vexmoor {

namespace {

constexpr double kMinSegmentTime = 0.1;

const CString& DefaultTuneMethod() {
  static const CString kPath = [] {
    CString folder;
    GetVexmoorMethodPath(folder);
    return folder + u"\\AutoTune.tun";  // stored as the rest of the data system spells it
  }();
  return kPath;
}

/// The path comes from a file's contents, so a device or a pipe that it names is not even opened.
std::optional<SourceType> ReadSourceType(CString path) {
  path.Replace(u"\\", u"/");
  path = detail::WithDefaultExtension(path, DocumentType::kTuneMethod);
  const std::optional<FileStatus> status = StatusOf(path.ToPath());
  if (!status || !status->isRegular) return std::nullopt;

  const CTuneMethod method(path, /*readOnly=*/1);
  if (method.IsError()) return std::nullopt;
  return method.TuneData().Source();
}

}  // namespace

int CMSSegment::OnCreate() {
  m_block = {};
  NumScanEvents(1);
  m_tuneMethod = DefaultTuneMethod();
  m_sourceType.reset();
  return 1;
}

void CMSSegment::TuneMethod(const CString& path) {
  if (path == m_tuneMethod) return;
  m_tuneMethod = path;
  m_sourceType.reset();
}

SourceType CMSSegment::GetSourceType() {
  if (!m_sourceType) {
    if (const std::optional<SourceType> read = ReadSourceType(m_tuneMethod)) m_sourceType = *read;
  }
  return m_sourceType.value_or(SourceType::Unknown);
}

void CMSSegment::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.List(m_events);
  ar.String(m_tuneMethod);
  if (!ar.Reading()) return;
  m_sourceType.reset();
  if (AcquisitionTime() < kMinSegmentTime) AcquisitionTime(kMinSegmentTime);
}

}  // namespace Vexmoor
