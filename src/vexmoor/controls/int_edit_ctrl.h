#pragma once

#include <cstdint>
#include <limits>

#include "vexmoor/controls/edit_ctrl_base.h"
#include "vexmoor/controls/spin.h"

namespace Vexmoor {

/// Edits a whole number between two limits.
class CVX_IntEditCtrl : public CVX_EditCtrlBase {
 public:
  /// Sets the control up and shows `value`. With `units` of 2 or more, only multiples of it are
  /// valid. `acceptBadValues` adds `kAcceptBadValues`; a `toolTipId` of 0 keeps the pretext.
  void Initialize(int value, int low, int high, UINT digitLimit, int units, int acceptBadValues,
                  UINT toolTipId);

  /// The text as a number, unchecked: 0 when it is none, the nearest `int` when it is too large.
  int GetValue() const;
  /// Writes `value`, brought within the limits, to `text` if given and to the window if `show`.
  void SetValue(int value, CString* text = nullptr, int show = 1);
  int InLimits(int value) const;

  /// Step the value, at most to a limit, and store it in `newValue` if given. They return 1 unless
  /// it already stood at that limit. The notification is an `NMUPDOWN`.
  int SpinAdjust(const NMHDR* notification, int step, int* newValue = nullptr);
  int SpinAdjust(int direction, int step, int* newValue = nullptr);

  virtual void DDX_Text(CDataExchange* exchange, int id, int& value);

  /// How far the zero-terminated `text` is a number; leaves it where the number stops.
  ParseState IntState(const char16_t*& text) const;

  void GetInvalidMsg(CString* text) override;
  void GetToolTipText(CString* text) override;

 protected:
  void FormatDisplay() override;
  int IsCharOK(UINT character) override;
  int IsSyntaxOK(UINT character) override;
  int IsInRange(int context) override;

 private:
  ParseState TextState() const;
  int Step(int direction, std::int64_t step, int* newValue);

  int m_low = std::numeric_limits<int>::min();
  int m_high = std::numeric_limits<int>::max();
  int m_units = 1;
};

}  // namespace Vexmoor
