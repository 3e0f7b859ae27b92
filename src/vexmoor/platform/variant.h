// A value of one of several simple types, as logged items are handed to clients.
#pragma once

#include <cstdint>

#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// A zero-terminated text from `SysAllocString`.
using BSTR = char16_t*;

using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARTYPE : std::uint16_t {
  VT_EMPTY = 0,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
};

/// `vt` says which member holds the value. Whoever receives one frees it with `VariantClear`.
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    double dblVal = 0;     ///< `VT_R8`
    float fltVal;          ///< `VT_R4`
    std::int8_t cVal;      ///< `VT_I1`
    BYTE bVal;             ///< `VT_UI1`
    std::int16_t iVal;     ///< `VT_I2`
    WORD uiVal;            ///< `VT_UI2`
    std::int32_t lVal;     ///< `VT_I4`
    DWORD ulVal;           ///< `VT_UI4`
    VARIANT_BOOL boolVal;  ///< `VT_BOOL`
    BSTR bstrVal;          ///< `VT_BSTR`
  };
};

/// A copy of `text`, to be freed with `SysFreeString`; null for null.
BSTR SysAllocString(const char16_t* text);
/// Accepts null.
void SysFreeString(BSTR text);

/// Frees the text that `value` may hold and leaves it `VT_EMPTY`. Accepts null.
void VariantClear(VARIANT* value);

}  // namespace Vexmoor
