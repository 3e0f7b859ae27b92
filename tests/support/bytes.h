#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor::test {

/// Stored bytes built field by field, independently of the library's own layouts:
///
///     Bytes().F64(445.12).I32(1).PadTo(24).String(u"name")
class Bytes {
 public:
  Bytes() = default;
  explicit Bytes(ByteView bytes) { Append(bytes); }
  static Bytes FromFile(const std::filesystem::path& path);
  void ToFile(const std::filesystem::path& path) const;

  Bytes& U8(std::uint8_t value) { return Append(BytesOf(value)); }
  Bytes& I8(std::int8_t value) { return Append(BytesOf(value)); }
  Bytes& U16(std::uint16_t value) { return Append(BytesOf(value)); }
  Bytes& I16(std::int16_t value) { return Append(BytesOf(value)); }
  Bytes& U32(std::uint32_t value) { return Append(BytesOf(value)); }
  Bytes& I32(std::int32_t value) { return Append(BytesOf(value)); }
  Bytes& I64(std::int64_t value) { return Append(BytesOf(value)); }
  Bytes& F32(float value) { return Append(BytesOf(value)); }
  Bytes& F64(double value) { return Append(BytesOf(value)); }
  /// A 32-bit count, then the units.
  Bytes& String(std::u16string_view text);
  /// The units, then zeros up to a field of `units`.
  Bytes& Text(std::u16string_view text, std::size_t units);
  Bytes& Zeros(std::size_t count) { return PadTo(size() + count); }
  /// Zeros up to `size` bytes in all, which must not have been passed.
  Bytes& PadTo(std::size_t size);
  Bytes& Append(ByteView bytes);

  /// Overwrites bytes that are already there.
  template <PlainData T>
  Bytes& Put(std::size_t offset, const T& value) {
    return Overwrite(offset, BytesOf(value));
  }
  Bytes& Overwrite(std::size_t offset, ByteView bytes);

  template <PlainData T>
  T Get(std::size_t offset) const {
    return LoadAt<T>(View(), offset);
  }
  Bytes First(std::size_t count) const { return Bytes(Slice(View(), 0, count)); }
  Bytes From(std::size_t offset) const { return Bytes(Slice(View(), offset, size() - offset)); }

  std::size_t size() const { return m_bytes.size(); }
  ByteView View() const { return m_bytes; }
  operator ByteView() const { return m_bytes; }
  bool operator==(const Bytes&) const = default;

 private:
  std::vector<std::byte> m_bytes;
};

/// A hex dump, a line for each 16 bytes.
std::ostream& operator<<(std::ostream& out, const Bytes& bytes);

}  // namespace Vexmoor::test
