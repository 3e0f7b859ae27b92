/*
 * Passes each of libFuzzer's inputs to the target's `Run`, within one lasting `World`.
 */
#include "inputs.h"
#include "support/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Vexmoor::test::World world;
  Vexmoor::fuzz::Run(std::as_bytes(std::span(data, size)));
  return 0;
}
