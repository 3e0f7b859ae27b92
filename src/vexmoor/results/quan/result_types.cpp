/*
 * Turns result enumerators into label texts loaded from string resources, writing them into the
 * caller's string.
 */
#include "vexmoor/results/quan/result_types.h"

#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor {

CString& TranslateResultsTypeToString(eResultsType type, CString& text) {
  // `All` is 5, outside the run from 0 to 3 that the next call covers.
  if (type == eResultsType::All) return text = LoadString(StringId::kResultsAll);
  return detail::LoadLabel(text, type, StringId::kResultsStandard, StringId::kResultsUnknown);
}

CString& TranslatePeakTypeToString(ePeakType type, CString& text) {
  return detail::LoadLabel(text, type, StringId::kPeakMethodSettings,
                           StringId::kPeakManualIntegration);
}

CString& TranslatePeakStatusToString(ePeakStatus status, CString& text) {
  if (status == ePeakStatus::Found || status == ePeakStatus::QCPassed) return text = CString();
  // 7 becomes 6, the end of the label run, so both share one label.
  if (status == ePeakStatus::AlsoExcluded) status = ePeakStatus::Excluded;
  return detail::LoadLabel(text, status, StringId::kStatusNotFound, StringId::kStatusExcluded);
}

}  // namespace Vexmoor
