#include "vexmoor/platform/window.h"

#include <algorithm>
#include <deque>

namespace Vexmoor {
namespace {

struct Posted {
  CWnd* window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

thread_local CWnd* t_focus = nullptr;

/// A window with static storage outlives its thread's queue, and then finds this null.
thread_local std::deque<Posted>* t_queue = nullptr;

std::deque<Posted>& Queue() {
  thread_local struct Owner {
    Owner() { t_queue = &queue; }
    ~Owner() { t_queue = nullptr; }
    std::deque<Posted> queue;
  } owner;
  return owner.queue;
}

}  // namespace

void CWnd::Create(CWnd* parent, int id) {
  DestroyWindow();
  m_isWindow = true;
  m_id = id;
  m_parent = parent;
  if (parent) parent->m_items.push_back(this);
  SetWindowText({});
}

void CWnd::SubclassDlgItem(int id, CWnd* parent) {
  CWnd* item = parent ? parent->GetDlgItem(id) : nullptr;
  if (item == this) return;
  Create(parent, id);
  if (!item) return;
  SetWindowText(item->GetWindowText());
  if (t_focus == item) t_focus = this;
  item->DestroyWindow();
}

void CWnd::DestroyWindow() {
  while (!m_items.empty()) m_items.back()->DestroyWindow();
  if (m_parent) std::erase(m_parent->m_items, this);
  if (t_focus == this) t_focus = nullptr;
  if (t_queue) std::erase_if(*t_queue, [this](const Posted& sent) { return sent.window == this; });
  m_parent = nullptr;
  m_isWindow = false;
  m_windowText.Empty();
}

CWnd* CWnd::GetDlgItem(int id) const {
  const auto item = std::ranges::find(m_items, id, &CWnd::m_id);
  return item == m_items.end() ? nullptr : *item;
}

void CWnd::SetWindowText(const CString& text) {
  if (m_isWindow) m_windowText = text;
}

CWnd* CWnd::GetFocus() { return t_focus; }

void CWnd::SetFocus() {
  if (m_isWindow) MoveFocus(this);
}

void CWnd::ClearFocus() { MoveFocus(nullptr); }

void CWnd::MoveFocus(CWnd* receiver) {
  CWnd* loser = std::exchange(t_focus, receiver);
  if (loser && loser != receiver) {
    loser->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(receiver));
  }
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_isWindow ? WindowProc(message, wParam, lParam) : 0;
}

void CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_isWindow) Queue().push_back({this, message, wParam, lParam});
}

void CWnd::PumpMessages() {
  std::deque<Posted>& queue = Queue();
  for (std::size_t waiting = queue.size(); waiting > 0 && !queue.empty(); --waiting) {
    const Posted next = queue.front();
    queue.pop_front();
    next.window->SendMessage(next.message, next.wParam, next.lParam);
  }
}

int CWnd::UpdateData(int saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  try {
    DoDataExchange(&exchange);
    return 1;
  } catch (const CUserException&) {
    return 0;
  }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_CHAR) OnChar(static_cast<char16_t>(wParam));
  if (message == WM_KILLFOCUS) OnKillFocus(reinterpret_cast<CWnd*>(wParam));
  return 0;
}

void CEdit::SetWindowText(const CString& text) {
  CWnd::SetWindowText(text);
  SetSel(0, 0);
}

void CEdit::GetSel(int& start, int& end) const {
  start = m_selectionStart;
  end = m_selectionEnd;
}

void CEdit::SetSel(int start, int end) {
  const int length = GetWindowText().GetLength();
  start = std::clamp(start, 0, length);
  end = end < 0 ? length : std::min(end, length);
  m_selectionStart = std::min(start, end);
  m_selectionEnd = std::max(start, end);
}

void CEdit::ReplaceSel(const CString& text) {
  const CString upToCaret = GetWindowText().Left(m_selectionStart) + text;
  SetWindowText(upToCaret + GetWindowText().Mid(m_selectionEnd));
  SetSel(upToCaret.GetLength(), upToCaret.GetLength());
}

void CEdit::OnChar(UINT character) {
  if (character >= u' ') return ReplaceSel(CString(static_cast<char16_t>(character), 1));
  if (character != kBackspace) return;
  if (m_selectionStart == m_selectionEnd) {
    const int units = IsLowSurrogate(GetWindowText()[m_selectionEnd - 1]) ? 2 : 1;
    SetSel(m_selectionEnd - units, m_selectionEnd);
  }
  ReplaceSel({});
}

void CDataExchange::Fail() const {
  if (CWnd* item = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(m_lastId) : nullptr) {
    item->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(item)) edit->SetSel(0, -1);
  }
  throw CUserException();
}

}  // namespace Vexmoor
