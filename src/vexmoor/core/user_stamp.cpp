/*
 * Makes a stamp from the local time and one user lookup, so both name fields hold the same text.
 */
#include "vexmoor/core/user_stamp.h"

#include "vexmoor/core/fixed_text.h"
#include "vexmoor/platform/user.h"

namespace Vexmoor {

CString CurrentLogon() {
  const CString name = UserName();
  // A name of 24 units is kept; one of 25 gives the fallback text.
  return name.IsEmpty() || name.GetLength() >= user_stamp::kNameUnits ? u"Invalid User" : name;
}

user_stamp user_stamp::Now() {
  user_stamp stamp{.time = ToFileTime(LocalTime())};
  const CString user = CurrentLogon();
  SetText(stamp.logon, user);
  SetText(stamp.id, user);
  return stamp;
}

}  // namespace Vexmoor
