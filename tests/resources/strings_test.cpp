/*
 * Looks texts up by number and checks that a number without a text gives -1 and an empty string.
 */
#include "vexmoor/resources/strings.h"

#include <gtest/gtest.h>

namespace Vexmoor::test {
namespace {

TEST(StringTable, FindsTextsByNumberAndEmptiesTheRest) {
  const struct {
    int id;
    CString text;
  } cases[] = {
      {-1, {}},    {5281, u"False"}, {13140, u"Error!"},
      {13141, {}}, {13307, {}},      {13428, u" does not exist."},
      {13500, {}},
  };
  for (const auto& [id, expected] : cases) {
    // Starts non-empty, so that a lookup which leaves the string alone is noticed.
    CString text = u"before";
    EXPECT_EQ(SafeLoadString(text, id), expected.IsEmpty() ? -1 : 0) << id;
    EXPECT_EQ(text, expected) << id;
  }
}

}  // namespace
}  // namespace Vexmoor::test
