/*
 * Drives the edit controls for numbers and scan filters through a fake window system and checks
 * what a user would see: the text, the beeps, the message boxes, the focus and the values a dialog
 * stores. RecordingHost stands in for the system and records beeps and boxes, while Dialog binds
 * the controls to its fields through the usual data exchange. Keys are sent straight to a control,
 * but the check made when a control loses the focus is posted, so a test sees its box only after
 * pumping messages. The installed host and the validation switch are shared by all controls, so a
 * test must put back what it changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "vexmoor/controls/double_edit_ctrl.h"
#include "vexmoor/controls/filter_edit_ctrls.h"
#include "vexmoor/controls/int_edit_ctrl.h"
#include "vexmoor/platform/window_host.h"
#include "vexmoor/scanevent/filter.h"

namespace Vexmoor::test {
namespace {

using enum ParseState;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr UINT kClientsStringId = 60'000;

// Installs itself for its whole lifetime and installs null at the end, so hosts must not overlap,
// and controls should be created after the host and destroyed before it.
struct RecordingHost : WindowHost {
  explicit RecordingHost(char16_t decimalSeparator = u'.') : separator(decimalSeparator) {
    Install(this);
  }
  ~RecordingHost() override { Install(nullptr); }

  void MessageBeep(UINT /*style*/) override { ++beeps; }
  void MessageBox(CWnd* /*owner*/, const CString& text, UINT style) override {
    EXPECT_EQ(style, 0x2030);
    boxes.push_back(text);
    CWnd* const before = CWnd::GetFocus();
    CWnd::ClearFocus();  // a real box takes the focus, and gives it back
    if (before) before->SetFocus();
  }
  char16_t DecimalSeparator() override { return separator; }
  std::optional<CString> LoadString(UINT id) override {
    // Other ids get no text from here, yet the range and filter messages still appear in the
    // tests, so those do not depend on this host.
    return id == kClientsStringId ? std::optional<CString>(u"Width") : std::nullopt;
  }

  char16_t separator;
  int beeps = 0;
  std::vector<CString> boxes;
};

struct Dialog : CWnd {
  enum { kWidthId = 100, kCountId, kFilterId, kNewFilterId, kHelpId };

  Dialog() {
    Create();
    ok.Create(this, IDOK);
    cancel.Create(this, IDCANCEL);
    help.Create(this, kHelpId);
    // The first exchange gives the edits their windows, so it must come before the Initialize
    // calls, which already show a value.
    UpdateData(0);
    widthEdit.Initialize(width, 0, 1e7, 9, 2, 0, kClientsStringId);
    // The 5 is the step: 10 and 95 pass, while 12 is refused although it lies between 1 and 100.
    countEdit.Initialize(count, 1, 100, 3, 5, 0, 0);
    filterEdit.Initialize({}, 9, 4, 3, 0);
    newFilterEdit.Initialize(newFilter, 50, 2000, 9, 1);
  }

  void DoDataExchange(CDataExchange* exchange) override {
    // The order matters to the tests: width is exchanged before count, so a bad count leaves a new
    // width already stored.
    widthEdit.DDX_Text(exchange, kWidthId, width);
    countEdit.DDX_Text(exchange, kCountId, count);
    newFilterEdit.DDX_Text(exchange, kNewFilterId, newFilter);
    // The exchange runs many times, but the control may be attached only once.
    if (!filterEdit.IsWindow()) filterEdit.DDX_Control(exchange, kFilterId);
    filterSaved = filterEdit.DDX_Text(exchange, filter);
  }

  CWnd ok, cancel, help;
  CVX_DoubleEditCtrl widthEdit;
  CVX_IntEditCtrl countEdit;
  CVX_EditCBSF filterEdit;
  CVX_ScanFilter newFilterEdit;

  double width = 1.5;
  int count = 10;
  CVX_FilterStruct filter;
  CVX_FilterStruct newFilter;
  // Stays -1 until an exchange has run; after that 1 means the filter was stored and 0 that its
  // text was refused.
  int filterSaved = -1;
};

// Sends the keys to the control whatever has the focus; they replace the selection or go in at the
// caret.
void Press(CEdit& edit, std::u16string_view keys) {
  for (const char16_t key : keys) edit.SendMessage(WM_CHAR, key);
}

/// Types over the whole text.
void Type(CEdit& edit, std::u16string_view keys) {
  edit.SetFocus();
  edit.SetSel(0, -1);
  Press(edit, keys);
}

// Pumping runs the check that the control losing the focus has posted. Tests that must look at the
// state before that check call SetFocus alone.
void MoveTo(CWnd& item) {
  item.SetFocus();
  CWnd::PumpMessages();
}

CString Selected(const CEdit& edit) {
  int start = 0;
  int end = 0;
  edit.GetSel(start, end);
  return edit.GetWindowText().Mid(start, end - start);
}

class Controls : public testing::Test {
 protected:
  // Declared before the dialog, so that it is installed when the controls are created and is still
  // there when they are destroyed.
  RecordingHost host;
  Dialog dialog;
};

TEST(NumberSyntax, StopsWhereANumberCannotGoOn) {
  // Each case gives the text, the resulting state and what is left unread. The number before the
  // exponent may take nine characters with its point, so "1234567.8" is complete but "12345678.9"
  // stops at the 9. Two decimals and three exponent digits are the other limits.
  const struct {
    const char16_t* text;
    ParseState state;
    const char16_t* rest;
  } cases[] = {
      {u"  ", Incomplete, u""},
      {u"-", Incomplete, u""},
      {u"-.", Incomplete, u""},
      {u"- ", Error, u" "},
      {u"x", Error, u"x"},
      {u".x", NumberEnded, u"x"},
      {u" 1. ", Complete, u""},
      {u"1 2", NumberEnded, u"2"},
      {u"1.234", NumberEnded, u"4"},
      {u"1234567.8", Complete, u""},
      {u"12345678.9", NumberEnded, u"9"},
      {u"123456789.", NumberEnded, u"."},
      {u"123456789e-", Incomplete, u""},
      {u"1e ", Error, u" "},
      {u"1E+123", Complete, u""},
      {u"1e1234", NumberEnded, u"4"},
      {u" * ", Complete, u""},
      {u"*1", NumberEnded, u"1"},
  };
  const RecordingHost host;
  const CVX_DoubleEditCtrl control;
  for (const auto& [text, state, rest] : cases) {
    const char16_t* at = text;
    // DoubleState moves the pointer to the character it stopped at, which the next check compares.
    EXPECT_EQ(control.DoubleState(at, 1), state) << CString(text);
    EXPECT_EQ(CString(at), rest) << CString(text);
  }
}

TEST_F(Controls, KeysThatWouldSpoilTheValueAreDroppedWithABeep) {
  Type(dialog.widthEdit, u"-1x2.3456\b7");
  EXPECT_EQ(dialog.widthEdit.GetWindowText(), u"12.37");
  // The four are the minus, the x, the 5 and the 6: the text stands at 12.34 when the third
  // decimal is refused, then the backspace and the 7 make it 12.37.
  EXPECT_EQ(host.beeps, 4);

  // Inside the text, the integer control looks at the character alone.
  Type(dialog.countEdit, u"1+2345");
  dialog.countEdit.SetSel(1, 1);
  Press(dialog.countEdit, u"-+");
  EXPECT_EQ(dialog.countEdit.GetWindowText(), u"1+23");
  EXPECT_EQ(host.beeps, 8);

  dialog.filterEdit.SetWindowText(CString(u' ', 548));
  Press(dialog.filterEdit, u"\b");
  EXPECT_EQ(host.beeps, 9);
}

TEST_F(Controls, LeavingTidiesAGoodValueAndReturnsToABadOne) {
  Type(dialog.widthEdit, u"1e2");
  Type(dialog.countEdit, u"12");
  // The good value is reformatted as soon as the focus moves, without pumping.
  EXPECT_EQ(dialog.widthEdit.GetWindowText(), u"100.00");

  dialog.ok.SetFocus();
  // No box yet: the check is only posted, so the focus change can finish before a box interferes
  // with it.
  EXPECT_THAT(host.boxes, IsEmpty());
  CWnd::PumpMessages();
  EXPECT_THAT(host.boxes, ElementsAre(u"Please enter a value between 1 and 100."));
  EXPECT_EQ(CWnd::GetFocus(), &dialog.countEdit);
  EXPECT_EQ(Selected(dialog.countEdit), u"12");
}

TEST_F(Controls, TwoBadValuesDoNotFightOverTheFocus) {
  dialog.widthEdit.SetWindowText({});
  Type(dialog.countEdit, u"12");
  MoveTo(dialog.widthEdit);
  CWnd::PumpMessages();
  // Returning to the count takes the focus from the empty width, which is bad too. Its own
  // complaint must not follow, or the two would send the focus back and forth.
  EXPECT_EQ(host.boxes.size(), 1);
  EXPECT_EQ(CWnd::GetFocus(), &dialog.countEdit);
  EXPECT_EQ(CVX_EditCtrlBase::m_bValidate, 1);
}

TEST_F(Controls, CancelExemptedItemsAndTheSwitchLetABadValueGo) {
  Type(dialog.countEdit, u"12");
  MoveTo(dialog.cancel);
  // Names the help button as an item that the count may lose the focus to while its value is bad.
  EXPECT_EQ(dialog.countEdit.SendMessage(16032, Dialog::kHelpId), 23);
  MoveTo(dialog.countEdit);
  MoveTo(dialog.help);
  // Called on the width, but it also covers the count, which still holds 12 on the way to OK. It
  // has to be turned on again, since the setting is shared.
  dialog.widthEdit.EnableValidation(0);
  MoveTo(dialog.countEdit);
  MoveTo(dialog.ok);
  dialog.widthEdit.EnableValidation(1);
  EXPECT_THAT(host.boxes, IsEmpty());

  // Asked directly, a control answers 1 for a good value and 2 for a bad one, and the bad one
  // shows its box.
  EXPECT_EQ(dialog.widthEdit.SendMessage(16031), 1);
  EXPECT_EQ(dialog.countEdit.SendMessage(16031), 2);
  EXPECT_EQ(host.boxes.size(), 1);
}

TEST_F(Controls, ABadValueFailsTheExchangeAtItsItem) {
  Type(dialog.widthEdit, u"2.5");
  Type(dialog.countEdit, u"0");
  EXPECT_EQ(dialog.UpdateData(1), 0);
  CWnd::PumpMessages();
  EXPECT_EQ(host.boxes.size(), 1);
  EXPECT_EQ(CWnd::GetFocus(), &dialog.countEdit);
  EXPECT_EQ(Selected(dialog.countEdit), u"0");
  EXPECT_EQ(dialog.width, 2.5);
  EXPECT_EQ(dialog.count, 10);

  dialog.countEdit.SetBadValHanding(0);
  EXPECT_EQ(dialog.UpdateData(1), 0);
  EXPECT_EQ(host.boxes.size(), 1);
  // Relies on the 0 still being selected after the failure, so the keys replace it and give 95,
  // not 095 or 950.
  Press(dialog.countEdit, u"95");
  EXPECT_EQ(dialog.UpdateData(1), 1);
  EXPECT_EQ(dialog.count, 95);
}

TEST_F(Controls, TooltipsNameTheLimits) {
  CString text;
  EXPECT_EQ(dialog.widthEdit.SendMessage(16029, reinterpret_cast<WPARAM>(&text)), 1);
  // The width has no step, so its tooltip leaves out the units that the count shows below.
  EXPECT_EQ(text, u"Width [0.00 to 1e+007]");
  dialog.countEdit.SetToolTipPretext(13132);
  dialog.countEdit.SetToolTipPretext(13141);
  dialog.countEdit.GetToolTipText(&text);
  EXPECT_EQ(text, u"Scan [1 to 100, units 5]");
}

TEST_F(Controls, LongValuesKeepTheirDigits) {
  Type(dialog.widthEdit, u"1234567.8");
  MoveTo(dialog.ok);
  ASSERT_TRUE(dialog.UpdateData(1));
  EXPECT_EQ(dialog.width, 1234567.8);

  dialog.UpdateData(0);
  EXPECT_EQ(dialog.widthEdit.GetWindowText(), u"1.2e+006");
  // Entering and leaving without a key must not read the value back from the short text, which
  // would turn 1234567.8 into 1200000.
  MoveTo(dialog.widthEdit);
  MoveTo(dialog.ok);
  ASSERT_TRUE(dialog.UpdateData(1));
  EXPECT_EQ(dialog.width, 1234567.8);

  // This would have the same short form as the old value, so the control must go by what was typed
  // and not by comparing displayed texts.
  Type(dialog.widthEdit, u"1200000");
  MoveTo(dialog.ok);
  ASSERT_TRUE(dialog.UpdateData(1));
  EXPECT_EQ(dialog.width, 1200000);
}

TEST_F(Controls, AnAbridgedValueIsJudgedAndSteppedInFull) {
  // The text reads as 1,300,000, above the limit of 1,270,000, but the full value is within it,
  // and one step up gives 1,260,001.
  dialog.widthEdit.Initialize(1'260'000, 0, 1'270'000, 9, 2, 1, 0);
  ASSERT_EQ(dialog.widthEdit.GetWindowText(), u"1.3e+006");
  EXPECT_EQ(dialog.widthEdit.SpinAdjust(kSpinUp, 1), 1);
  ASSERT_TRUE(dialog.UpdateData(1));
  EXPECT_EQ(dialog.width, 1'260'001);

  // The opposite case: the text reads as 1,200,000 and would pass, but the full 1,240,000 is over
  // the limit of 1,230,000.
  dialog.widthEdit.Initialize(1'240'000, 0, 1'230'000, 9, 2, 1, 0);
  ASSERT_EQ(dialog.widthEdit.GetWindowText(), u"1.2e+006");
  EXPECT_FALSE(dialog.UpdateData(1));
}

TEST_F(Controls, TheWholeTextIsChecked) {
  // Setting the text directly gets past the limit on typed characters; the 9e9 behind the 19
  // blanks must still be found, and it exceeds 1e7.
  dialog.widthEdit.SetWindowText(CString(u' ', 19) + u"9e9");
  EXPECT_EQ(dialog.widthEdit.RangeCheck(1), 0);

  CVX_IntEditCtrl unlimited;
  unlimited.Create();
  // One more than the largest 32-bit int, so it must be refused and not wrap round; the smallest
  // int, below, still fits.
  Type(unlimited, u"2147483648");
  EXPECT_EQ(unlimited.RangeCheck(1), 0);
  Type(unlimited, u"-2147483648");
  EXPECT_EQ(unlimited.RangeCheck(1), 1);

  constexpr double kLargest = std::numeric_limits<double>::max();
  double low = 0.125;
  double high = kLargest;
  // 0.125 is a tie between 0.12 and 0.13 and goes up. The largest double must come back unchanged,
  // as scaling it by 100 to round it would overflow.
  CVX_DoubleEditCtrl::RndDblLimsToPrec(low, high, 2);
  EXPECT_EQ(low, 0.13);
  EXPECT_EQ(high, kLargest);
}

TEST(DecimalComma, ServesSyntaxValueAndDisplay) {
  RecordingHost host(u',');
  Dialog dialog;
  // With a comma as separator the point is the key that is dropped, which accounts for the one
  // beep.
  Type(dialog.widthEdit, u"1.,5");
  MoveTo(dialog.ok);
  EXPECT_EQ(dialog.widthEdit.GetWindowText(), u"1,50");
  EXPECT_EQ(dialog.widthEdit.GetValue(), 1.5);
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(Controls, SpinningStopsAtTheLimits) {
  CSpinButtonCtrl arrows;
  NMUPDOWN click{{&arrows}, 2};
  double width = 0;
  EXPECT_EQ(dialog.widthEdit.SpinAdjust(&click, 0.5, &width), 0);
  arrows.SetBuddy(&dialog.widthEdit);
  // A positive delta counts down: 1.5 less 2 times 0.5 is 0.5. The next click would reach -0.5, so
  // it stops at 0 and still reports a change.
  EXPECT_EQ(dialog.widthEdit.SpinAdjust(&click, 0.5, &width), 1);
  EXPECT_EQ(width, 0.5);
  EXPECT_EQ(dialog.widthEdit.SpinAdjust(&click, 0.5, &width), 1);
  EXPECT_EQ(dialog.widthEdit.GetWindowText(), u"0.00");
  EXPECT_EQ(dialog.widthEdit.SpinAdjust(kSpinDown, 0.5), 0);

  // Neither the negated delta nor its product with the step fits in an int, yet the count must end
  // at its upper limit.
  click.iDelta = std::numeric_limits<int>::min();
  EXPECT_EQ(dialog.countEdit.SpinAdjust(&click, std::numeric_limits<int>::max()), 1);
  EXPECT_EQ(dialog.countEdit.GetValue(), 100);
  EXPECT_EQ(dialog.countEdit.SpinAdjust(kSpinUp, 1), 0);
}

TEST_F(Controls, AFilterSurvivesLoadingAndSaving) {
  // Reduces a filter to values that can be compared, with enough decimals to show any digit lost
  // from 445.1234 or 35.125.
  const auto described = [](const CVX_FilterStruct& parsed) {
    CFilter filter;
    parsed.ToCFilter(&filter);
    return std::pair(filter.GetFilterString(4, -1, 3), filter.MetaFilters());
  };
  for (const char16_t* text :
       {u"hcd", u"etd cid", u"sid=5 cv=10", u"FTMS + Full ms2 445.1234@hcd35.125 [100-500]"}) {
    SCOPED_TRACE(CString(text));
    dialog.filter = CVX_FilterStruct(9, 4, 3);
    ASSERT_TRUE(dialog.filter.FilterInRng(text));
    // One decimal is fewer than the text has, so a save that relied on rounded numbers would
    // change the filter.
    dialog.filter.MassPrecision(1);
    dialog.filter.EnergyPrecision(1);
    const auto before = described(dialog.filter);

    dialog.UpdateData(0);
    EXPECT_FALSE(dialog.filterEdit.GetWindowText().IsEmpty());
    // Cleared so that what is compared below can only have come back from the control.
    dialog.filter = CVX_FilterStruct();
    dialog.UpdateData(1);
    EXPECT_EQ(dialog.filterSaved, 1);
    EXPECT_EQ(described(dialog.filter), before);
  }
}

TEST_F(Controls, ABadFilterIsNotSaved) {
  Type(dialog.filterEdit, u"ms2");
  ASSERT_TRUE(dialog.UpdateData(1));
  dialog.filterEdit.SetSel(1, 1);
  Press(dialog.filterEdit, u"jw");
  // The j is refused, but the w is accepted although "mws2" is no filter: typing looks at less
  // than the whole text.
  EXPECT_EQ(dialog.filterEdit.GetWindowText(), u"mws2");

  // Unlike a bad number, a bad filter does not fail the exchange. It only reports 0 and keeps the
  // stored filter, and the box waits until the focus leaves.
  EXPECT_TRUE(dialog.UpdateData(1));
  EXPECT_EQ(dialog.filterSaved, 0);
  EXPECT_EQ(dialog.filter.GetMsOrder(), 2);
  EXPECT_THAT(host.boxes, IsEmpty());
  MoveTo(dialog.ok);
  ASSERT_EQ(host.boxes.size(), 1);
  EXPECT_EQ(host.boxes[0].Find(u"The scan filter is formatted incorrectly."), 0);
}

TEST_F(Controls, TheControlForANewFilterLoadsEmpty) {
  Type(dialog.newFilterEdit, u"+ ms3");
  ASSERT_TRUE(dialog.UpdateData(1));
  EXPECT_EQ(dialog.newFilter.GetMsOrder(), 3);
  dialog.UpdateData(0);
  EXPECT_EQ(dialog.newFilterEdit.GetWindowText(), u"");

  dialog.newFilterEdit.SetWindowText(u"nonsense");
  EXPECT_FALSE(dialog.UpdateData(1));
  EXPECT_THAT(host.boxes, ElementsAre(u"Please enter a value between 50.0 and 2000.0."));
}

TEST_F(Controls, MessagesToAWindowThatHasGoneAreDropped) {
  {
    CVX_IntEditCtrl passing;
    passing.Create(&dialog, 7);
    passing.SetFocus();
    // Posts the check for a control that is destroyed at the end of this block, before the
    // messages are pumped.
    dialog.ok.SetFocus();
  }
  CWnd::PumpMessages();
  EXPECT_THAT(host.boxes, IsEmpty());
  EXPECT_EQ(dialog.GetDlgItem(7), nullptr);
}

}  // namespace
}  // namespace Vexmoor::test
