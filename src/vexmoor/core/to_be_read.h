#pragma once

#include "vexmoor/platform/cxx20.h"

#include <concepts>
#include <memory>

namespace Vexmoor::detail {

/// Constructs a record that is about to be read. Its defaults would all be overwritten, and asking
/// the settings for them takes system calls, which add up in a file of many records.
struct ToBeRead {};

template <class T>
std::unique_ptr<T> NewToBeRead() {
  if constexpr (std::constructible_from<T, ToBeRead>) {
    return std::make_unique<T>(ToBeRead{});
  } else {
    return std::make_unique<T>();
  }
}

}  // namespace Vexmoor::detail
