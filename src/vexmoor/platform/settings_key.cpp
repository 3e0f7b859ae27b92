/*
 * Keeps keys with named values in two files, one for each root. A `CTressalKey` holds only its
 * root and its escaped section path. Reads go through `Current`, which caches each parsed file and
 * loads it again when its status changes; writes go through `Update`, which locks the root, loads
 * the file, changes it and replaces it whole. `t_locks` ties the two together: it lets a thread
 * nest `SettingsLock` and makes `Current` pass over the cache while the lock is held. Numbers are
 * stored as text, and a `CException` from reading or writing the file becomes a failed result.
 */
#include "vexmoor/platform/settings_key.h"

#include <fcntl.h>

#include <array>
#include <charconv>
#include <cmath>
#include <mutex>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/kernel_lock.h"
#include "vexmoor/platform/places.h"
#include "vexmoor/platform/replacement_file.h"
#include "vexmoor/platform/settings_text.h"

namespace Vexmoor {
namespace {

namespace fs = std::filesystem;
using detail::SettingsText;

/// The outermost lock that this thread holds on each root.
thread_local std::array<const detail::KernelLock*, 2> t_locks{};

std::size_t IndexOf(SettingsRoot root) { return root == SettingsRoot::Preferences ? 0 : 1; }

/// Empty when the user has no place for it.
fs::path FileOf(SettingsRoot root) {
  const bool isState = root == SettingsRoot::UserState;
  fs::path path = isState ? detail::StateFolder() : detail::SettingsFolder();
  if (!path.empty()) path /= isState ? "state.ini" : "settings.ini";
  return path;
}

std::string Escaped(const CString& text) { return SettingsText::Escape(text.ToUtf8()); }

SettingsText Load(const fs::path& path) {
  const File file = File::Open(path, File::Mode::Read);
  std::string text(file.Size(), '\0');
  // The file may have shrunk since its size was asked, so the text is cut to what was really read.
  text.resize(file.ReadAt(0, std::as_writable_bytes(std::span(text))));
  return SettingsText(text);
}

/// Null when the file is missing or unreadable. While it is unchanged this costs one system call.
std::shared_ptr<const SettingsText> Current(SettingsRoot root) {
  struct Cached {
    FileStatus status;
    std::shared_ptr<const SettingsText> text;
  };
  // Never destroyed: a client's static documents may go after this library's statics.
  static auto& cache = *new std::array<Cached, 2>;
  // One mutex guards the entries of both roots. Callers get a shared pointer, so their text lives
  // on when another thread replaces the entry.
  static std::mutex mutex;

  const fs::path path = FileOf(root);
  // The status must be taken before the file is loaded. If the file changes in between, the cached
  // status is too old and the next call loads again; the other way round, old text could pass for
  // current.
  const std::optional<FileStatus> status = StatusOf(path);
  if (!status) return nullptr;

  const std::lock_guard guard(mutex);
  Cached& cached = cache[IndexOf(root)];
  // Two quick changes can look like none, which a read under the lock must not risk.
  if (t_locks[IndexOf(root)] || !cached.text || cached.status.identity != status->identity ||
      cached.status.modified != status->modified || cached.status.size != status->size) {
    const DWORD lastError = GetLastError();
    try {
      cached = {*status, std::make_shared<SettingsText>(Load(path))};
    } catch (const CException&) {
      // With the entry empty, this call returns null and the next one tries to load again.
      cached = {};
      SetLastError(lastError);
    }
  }
  return cached.text;
}

/// Stores the file as `change` leaves it, if that returns true.
template <class Change>
bool Update(SettingsRoot root, Change change) {
  // The lock is held from loading to committing, so that two writers cannot undo each other's
  // changes. If the thread already holds it, this one only joins in.
  const SettingsLock lock(root);
  if (!lock.IsOwned()) return false;
  try {
    const fs::path path = FileOf(root);
    SettingsText text = FileExists(path) ? Load(path) : SettingsText();
    // When the change is declined, the file is not rewritten.
    if (!change(text)) return false;
    const std::string bytes = text.ToString();
    ReplacementFile next(path);
    next.Get().Write(std::as_bytes(std::span(bytes)));
    next.Commit();
  } catch (const CException&) {
    return false;
  }
  // Loads the new file into the cache while the lock still forces a fresh read. Later reads then
  // start from this version, even if its status looks like that of the one before.
  Current(root);
  return true;
}

bool Exists(SettingsRoot root, const std::string& section) {
  const auto text = Current(root);
  return text && text->Has(section);
}

template <class Number>
bool ReadNumber(const CTressalKey& key, const CString& name, Number* value) {
  CString stored;
  if (!value || !key.ReadString(name, &stored)) return false;
  const std::string text = stored.ToUtf8();
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a finite number. "12 mm" fails, as does "1.5" for an integer, and
  // `*value` is then left alone. `std::from_chars` would accept "inf" and "nan" for a double.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    return false;
  }
  *value = number;
  return true;
}

/// The shortest text that reads back as `number`.
template <class Number>
CString ExactText(Number number) {
  // The longest double, such as -2.2250738585072014e-308, takes 24 characters, so `std::to_chars`
  // cannot run out of room.
  std::array<char, 32> text{};
  const char* end = std::to_chars(text.data(), text.data() + text.size(), number).ptr;
  return CString::FromUtf8({text.data(), end});
}

}  // namespace

SettingsLock::SettingsLock(SettingsRoot root) : m_root(root) {
  fs::path path = FileOf(root);
  // A nested lock returns here with `m_lock` null, and so its destructor leaves the outer lock's
  // entry in place.
  if (IsOwned() || path.empty()) return;
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  // The file itself is replaced by every write, so it cannot carry the lock.
  auto lock = std::make_unique<detail::KernelLock>(path += ".lock", O_RDWR | O_CREAT);
  if (!lock->WaitAndLock(0, detail::KernelLock::Kind::Exclusive)) return;
  m_lock = std::move(lock);
  t_locks[IndexOf(root)] = m_lock.get();
}

SettingsLock::~SettingsLock() {
  // This runs before the member `m_lock` is destroyed, so `t_locks` does not keep a pointer to a
  // lock that is gone.
  if (m_lock) t_locks[IndexOf(m_root)] = nullptr;
}

bool SettingsLock::IsOwned() const {
  // The answer is about the calling thread and the root, not this object, so a nested lock also
  // reports true while the outer one lives.
  const detail::KernelLock* lock = t_locks[IndexOf(m_root)];
  return lock && lock->IsOpen();
}

// A nonzero `create` makes the key valid without writing anything; the section is stored with its
// first value. `m_isValid` is computed from `m_root` and `m_section`, which must therefore be
// declared before it in the class.
CTressalKey::CTressalKey(SettingsRoot root, const CString& name, int create, int)
    : m_root(root),
      m_section(Escaped(name)),
      m_isValid(!name.IsEmpty() && (create || Exists(m_root, m_section))) {}

// A child of an invalid key is invalid too, even with `create`.
CTressalKey::CTressalKey(const CTressalKey& parent, const CString& name, int create, int)
    : m_root(parent.m_root),
      m_section(parent.m_section + SettingsText::kSeparator + Escaped(name)),
      m_isValid(parent.m_isValid && !name.IsEmpty() && (create || Exists(m_root, m_section))) {}

int CTressalKey::ReadInt(const CString& name, int* value) const {
  return ReadNumber(*this, name, value);
}

int CTressalKey::ReadDouble(const CString& name, double* value) const {
  return ReadNumber(*this, name, value);
}

int CTressalKey::ReadString(const CString& name, CString* value) const {
  // An invalid key or a null `value` skips the file altogether. When nothing is found, `*value`
  // keeps what it had, which callers rely on for their defaults.
  const auto text = m_isValid && value ? Current(m_root) : nullptr;
  const auto stored = text ? text->Find(m_section, Escaped(name)) : std::nullopt;
  if (stored) *value = CString::FromUtf8(SettingsText::Unescape(*stored));
  return stored.has_value();
}

int CTressalKey::WriteInt(const CString& name, int value) {
  // The text is exact, so a number reads back unchanged: 0.1 is stored as "0.1".
  return WriteString(name, ExactText(value));
}

int CTressalKey::WriteDouble(const CString& name, double value) {
  return WriteString(name, ExactText(value));
}

int CTressalKey::WriteString(const CString& name, const CString& value) {
  return m_isValid && !name.IsEmpty() && Update(m_root, [&](SettingsText& text) {
           text.Set(m_section, Escaped(name), Escaped(value));
           return true;
         });
}

int CTressalKey::Delete(const CString& subkey) {
  // Removes a subkey of this key, not the key itself. If `Remove` returns false, the file stays as
  // it is and the result is 0.
  return m_isValid && Update(m_root, [&](SettingsText& text) {
           return text.Remove(m_section + SettingsText::kSeparator + Escaped(subkey));
         });
}

}  // namespace Vexmoor
