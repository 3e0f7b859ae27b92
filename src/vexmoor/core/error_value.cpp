#include "vexmoor/core/error_value.h"

#include "vexmoor/platform/error.h"
#include "vexmoor/platform/format.h"
#include "vexmoor/resources/strings.h"

namespace Vexmoor {
namespace {

using namespace StringId;

constexpr UINT kApplicationBit = 1U << 29;
constexpr UINT kFacilityMask = 0xFFF;
constexpr int kFacilityShift = 16;

CString SystemFacilityName(UINT facility) {
  switch (facility) {
    case 0: return {};
    case 1: return LoadString(kSourceRPC);
    case 2: return LoadString(kSourceDispatch);
    case 3: return LoadString(kSourceStorage);
    case 4: return LoadString(kSourceITF);
    case 7: return LoadString(kSourceWin32);
    case 8: return LoadString(kSourceWindows);
    case 10: return LoadString(kSourceControl);
    default: return LoadString(kSourceUnknown);
  }
}

/// The applications are numbered in steps, in the order of their names in the string table.
CString ApplicationName(UINT facility) {
  constexpr UINT kStep = 0x1000;
  const bool known = facility >= kStep && facility <= kLibraryFacility && facility % kStep == 0;
  return LoadString(known ? kSourceConvert + static_cast<int>(facility / kStep) - 1
                          : kSourceUnknown);
}

CString WithoutFullStop(const CString& sentence) {
  constexpr int kEnding = 3;  // ".\r\n"
  return sentence.Left(sentence.GetLength() - kEnding);
}

}  // namespace

ErrorValue ErrorValue::Composed(UINT facility, UINT severity, UINT code) {
  return {severity << 30 | kApplicationBit | (facility & kFacilityMask) << kFacilityShift |
              (code & 0xFFFF),
          facility};
}

CString ErrorValue::Message(const CString& fileName) const {
  if (m_value == 0) return {};
  switch (Code()) {
    case DocumentError::kDevelopmentRevision: return LoadString(kDevelopmentRevision);
    case DocumentError::kMissing: return fileName + LoadString(kDoesNotExist);
    case DocumentError::kLaterRevision: return LoadString(kLaterRevision);
    case DocumentError::kCorrupted: return LoadString(kFileCorrupted);
    case DocumentError::kChecksumFailed: return LoadString(kChecksumFailed);
    default: break;
  }
  if (SeverityBits() == 0) return WithoutFullStop(SystemErrorText(m_value));
  return Code() == 0 ? LoadString(kNoErrorValue) : ComposedMessage();
}

CString ErrorValue::ComposedMessage() const {
  const CString source = m_value & kApplicationBit
                             ? LoadString(kSourceApplication) + ApplicationName(m_facility)
                             : LoadString(kSourceSystem) +
                                   SystemFacilityName(m_value >> kFacilityShift & kFacilityMask);
  return source + LoadString(kSeveritySuccess + static_cast<int>(SeverityBits())) +
         Format(LoadString(kErrorDetail), Code(), m_value);
}

}  // namespace Vexmoor
