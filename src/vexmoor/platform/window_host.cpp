#include "vexmoor/platform/window_host.h"

#include <langinfo.h>

#include <atomic>
#include <clocale>
#include <cstdio>

namespace Vexmoor {
namespace {

std::atomic<WindowHost*> g_installed = nullptr;

}  // namespace

WindowHost& WindowHost::Current() {
  static WindowHost defaults;
  WindowHost* installed = g_installed;
  return installed ? *installed : defaults;
}

void WindowHost::Install(WindowHost* host) { g_installed = host; }

void WindowHost::MessageBeep(UINT /*style*/) {}

void WindowHost::MessageBox(CWnd* /*owner*/, const CString& text, UINT /*style*/) {
  std::fprintf(stderr, "%s\n", text.ToUtf8().c_str());
}

CWnd* WindowHost::ActiveWindow() { return nullptr; }

char16_t WindowHost::DecimalSeparator() {
  const locale_t locale = newlocale(LC_NUMERIC_MASK, "", nullptr);
  if (!locale) return u'.';
  const CString separator = CString::FromUtf8(nl_langinfo_l(RADIXCHAR, locale));
  freelocale(locale);
  return separator.IsEmpty() ? u'.' : separator[0];
}

std::optional<CString> WindowHost::LoadString(UINT /*id*/) { return std::nullopt; }

}  // namespace Vexmoor
