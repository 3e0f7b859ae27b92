// The integer and byte types in which the data system states its interfaces and stored forms.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace Vexmoor {

static_assert(std::endian::native == std::endian::little,
              "Stored structs are copied as they lie in memory, and files are little-endian.");

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;

/// A storage status: negative on failure.
using HRESULT = std::int32_t;

/// Bytes that belong to someone else, usually a mapped file. They need not be aligned.
using ByteView = std::span<const std::byte>;
using MutableByteView = std::span<std::byte>;

/// A value whose bytes in memory are its stored form.
template <class T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

template <PlainData T>
ByteView BytesOf(const T& value) {
  return {reinterpret_cast<const std::byte*>(&value), sizeof value};
}

template <PlainData T>
MutableByteView MutableBytesOf(T& value) {
  return {reinterpret_cast<std::byte*>(&value), sizeof value};
}

/// Compares as a file would: reserved bytes count, and a NaN equals itself.
template <PlainData T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(BytesOf(a).data(), BytesOf(b).data(), sizeof(T)) == 0;
}

/// The value stored at `bytes`, which the caller has already checked to hold that much.
template <PlainData T>
T LoadUnaligned(const std::byte* bytes) {
  T value;
  std::memcpy(static_cast<void*>(&value), bytes, sizeof value);
  return value;
}

}  // namespace Vexmoor
