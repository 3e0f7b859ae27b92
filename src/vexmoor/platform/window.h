// Windows without a window system: the state and the messages on which the edit controls stand.
//
// The library draws nothing. A client pairs each control with a text field of its own toolkit, and
//  - sends each typed character as `WM_CHAR`, and Backspace as `kBackspace`, instead of editing;
//  - passes on the caret with `SetSel`, pasted or deleted text with `ReplaceSel`, and each move of
//    the focus with `SetFocus` or `ClearFocus`;
//  - then calls `CWnd::PumpMessages`, and shows the text, the selection and the focus as they are;
//  - installs a `WindowHost` for beeps and message boxes.
// Windows, the focus and posted messages belong to the thread that made them.
#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

/// `wParam` is the `CWnd*` that receives the focus, or 0.
inline constexpr UINT WM_KILLFOCUS = 0x0008;
/// `wParam` is a UTF-16 unit.
inline constexpr UINT WM_CHAR = 0x0102;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr char16_t kBackspace = 8;

class CDataExchange;

/// A dialog or one of its items. No window owns another.
class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd() { DestroyWindow(); }

  /// Makes this an empty window, as item `id` of `parent` if that is given.
  void Create(CWnd* parent = nullptr, int id = 0);
  /// The same in place of the parent's item `id`, if it has one, whose text and focus it takes.
  void SubclassDlgItem(int id, CWnd* parent);
  /// Ends this window and its items, and drops the messages posted to them.
  void DestroyWindow();
  bool IsWindow() const { return m_isWindow; }

  int GetDlgCtrlID() const { return m_id; }
  /// Null when there is no such item.
  CWnd* GetDlgItem(int id) const;

  const CString& GetWindowText() const { return m_windowText; }
  /// Does nothing without a window.
  virtual void SetWindowText(const CString& text);

  static CWnd* GetFocus();
  /// These send `WM_KILLFOCUS` to the window that had the focus.
  void SetFocus();
  static void ClearFocus();

  /// Handles the message now. Without a window, the result is 0.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  /// Handles the messages posted so far; those that they post wait for the next call.
  static void PumpMessages();

  /// Runs `DoDataExchange`, from the items to the dialog's data if `saveAndValidate` and otherwise
  /// the other way. Returns 0 when the exchange was failed.
  int UpdateData(int saveAndValidate);

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnChar(UINT /*character*/) {}
  virtual void OnKillFocus(CWnd* /*receiver*/) {}
  virtual void DoDataExchange(CDataExchange* /*exchange*/) {}

 private:
  static void MoveFocus(CWnd* receiver);

  bool m_isWindow = false;
  int m_id = 0;
  CWnd* m_parent = nullptr;
  std::vector<CWnd*> m_items;
  CString m_windowText;
};

/// One line of text with a selection, which is the caret when it is empty.
class CEdit : public CWnd {
 public:
  /// Puts the caret at the start.
  void SetWindowText(const CString& text) override;

  void GetSel(int& start, int& end) const;
  /// A negative `end` is the end of the text.
  void SetSel(int start, int end);
  /// Leaves the caret behind `text`.
  void ReplaceSel(const CString& text);

 protected:
  /// Backspace deletes, other control characters do nothing, and the rest replace the selection.
  void OnChar(UINT character) override;

 private:
  int m_selectionStart = 0;
  int m_selectionEnd = 0;
};

/// The pair of arrows that steps the value of its buddy.
class CSpinButtonCtrl : public CWnd {
 public:
  CWnd* GetBuddy() const { return m_buddy; }
  void SetBuddy(CWnd* buddy) { m_buddy = buddy; }

 private:
  CWnd* m_buddy = nullptr;
};

struct NMHDR {
  CWnd* hwndFrom = nullptr;
};

/// Says that the arrows in `hwndFrom` were clicked; the upper arrow gives a negative delta.
struct NMUPDOWN : NMHDR {
  int iDelta = 0;
};

/// Ends an exchange whose failure the user has already seen.
class CUserException : public std::exception {
 public:
  const char* what() const noexcept override { return "A dialog's data exchange failed."; }
};

/// One pass of a dialog over its items.
class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, int saveAndValidate)
      : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

  /// Names the item that `Fail` returns to.
  void PrepareEditCtrl(int id) { m_lastId = id; }
  /// Gives that item the focus, selects its text and throws `CUserException`.
  [[noreturn]] void Fail() const;

  CWnd* m_pDlgWnd;
  int m_bSaveAndValidate;

 private:
  int m_lastId = 0;
};

}  // namespace Vexmoor
