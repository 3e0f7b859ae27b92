#include "vexmoor/platform/variant.h"

#include <string>

namespace Vexmoor {

BSTR SysAllocString(const char16_t* text) {
  using Traits = std::char_traits<char16_t>;
  if (!text) return nullptr;
  const std::size_t size = Traits::length(text) + 1;
  return Traits::copy(new char16_t[size], text, size);
}

void SysFreeString(BSTR text) { delete[] text; }

void VariantClear(VARIANT* value) {
  if (!value) return;
  if (value->vt == VT_BSTR) SysFreeString(value->bstrVal);
  *value = {};
}

}  // namespace Vexmoor
