/*
 * Labels four kinds of calibration setting through one shared loader, which gets only the string
 * ids of an enum's first and last values; a value between them, such as Quadratic, has no id here,
 * so ids and enum values must run in the same order.
 */
#include "vexmoor/procmethod/calibration/curve_types.h"

#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor {

CString& TranslateCurveIndexToString(curve_index curve, CString& text) {
  return detail::LoadLabel(text, curve, StringId::kCurveLinear, StringId::kCurveLocallyWeighted);
}

CString& TranslateOriginIndexToString(origin_index origin, CString& text) {
  return detail::LoadLabel(text, origin, StringId::kOriginIgnore, StringId::kOriginInclude);
}

CString& TranslateWeightingIndexToString(weighting_index weighting, CString& text) {
  return detail::LoadLabel(text, weighting, StringId::kWeightingEqual,
                           StringId::kWeightingOneOverS2);
}

CString& TranslateResponseIndexToString(response_index response, CString& text) {
  return detail::LoadLabel(text, response, StringId::kResponseArea, StringId::kResponseHeight);
}

}  // namespace Vexmoor
