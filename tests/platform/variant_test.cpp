/*
 * Stores a BSTR in a variant, alters the source text to show that the copy stands alone, then
 * clears the variant, which frees the string.
 */
#include "vexmoor/platform/variant.h"

#include <gtest/gtest.h>

#include <string>

namespace Vexmoor {
namespace {

TEST(Variant, OwnsACopyOfItsTextUntilCleared) {
  std::u16string text = u"Ready";
  VARIANT value;
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(text.c_str());
  text[0] = u'X';
  EXPECT_EQ(std::u16string(value.bstrVal), u"Ready");
  VariantClear(&value);
  EXPECT_EQ(value.vt, VT_EMPTY);
}

}  // namespace
}  // namespace Vexmoor
