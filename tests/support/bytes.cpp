/*
 * Builds test data by appending fields to one growing buffer, and also edits, loads, saves and
 * prints it. The building calls return the object itself, so they chain in storage order.
 * Misfitting sizes and file errors end in exceptions.
 */
#include "support/bytes.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace Vexmoor::test {

Bytes Bytes::FromFile(const std::filesystem::path& path) {
  Bytes bytes;
  bytes.m_bytes.resize(std::filesystem::file_size(path));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.m_bytes.data()), std::ssize(bytes.m_bytes));
  // A short read sets the stream's fail state, so a partly filled buffer is never returned.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

void Bytes::ToFile(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary);
  // Flushing here brings a delayed write error out before the check; the destructor would swallow
  // it.
  out.write(reinterpret_cast<const char*>(m_bytes.data()), std::ssize(m_bytes)).flush();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

Bytes& Bytes::String(std::u16string_view text) {
  return I32(static_cast<std::int32_t>(text.size())).Text(text, text.size());
}

Bytes& Bytes::Text(std::u16string_view text, std::size_t units) {
  // The end is fixed before appending, so text longer than its field makes PadTo throw. Three
  // units in a field of five give 6 bytes and 4 zeros.
  const std::size_t end = size() + units * sizeof(char16_t);
  return Append(std::as_bytes(std::span(text))).PadTo(end);
}

Bytes& Bytes::PadTo(std::size_t size) {
  if (size < m_bytes.size()) throw std::logic_error("the fields overrun the size to pad to");
  m_bytes.resize(size);
  return *this;
}

Bytes& Bytes::Append(ByteView bytes) {
  m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
  return *this;
}

Bytes& Bytes::Overwrite(std::size_t offset, ByteView bytes) {
  // Called for its range check alone, since the copy below has none.
  Slice(View(), offset, bytes.size());
  std::ranges::copy(bytes, m_bytes.data() + offset);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const Bytes& bytes) {
  constexpr std::size_t kLineBytes = 16;
  constexpr std::size_t kMostShown = 4096;
  // A separate stream keeps the hex and fill settings from leaking into the caller's.
  std::ostringstream dump;
  dump << bytes.size() << " bytes" << std::setfill('0');
  for (std::size_t i = 0; i < std::min(bytes.size(), kMostShown); ++i) {
    if (i % kLineBytes == 0) dump << '\n' << std::dec << std::setw(4) << i << ':';
    dump << ' ' << std::hex << std::setw(2) << std::to_integer<int>(bytes.View()[i]);
  }
  return out << dump.str();
}

}  // namespace Vexmoor::test
