#pragma once

#include <optional>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

class CWnd;

inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_TASKMODAL = 0x2000;

/// What the controls need of the client's toolkit. The defaults suit a program without one.
class WindowHost {
 public:
  /// The host in use.
  static WindowHost& Current();
  /// Installs `host`, which stays the caller's, for the whole process; null restores the defaults.
  static void Install(WindowHost* host);

  virtual ~WindowHost() = default;

  /// By default, silent.
  virtual void MessageBeep(UINT style);
  /// Shows `text` in a modal box over `owner`, which may be null. By default, writes it to the
  /// standard error stream.
  virtual void MessageBox(CWnd* owner, const CString& text, UINT style);
  /// The window over which a box belongs now: the main window's last active popup, or that window
  /// itself. By default, none.
  virtual CWnd* ActiveWindow();
  /// By default, that of the locale which the user's environment names.
  virtual char16_t DecimalSeparator();
  /// The client's own text with that id, which goes before the library's. By default, none.
  virtual std::optional<CString> LoadString(UINT id);
};

}  // namespace Vexmoor
