// A byte for the kind of document, then the document.
#include "inputs.h"
#include "support/damage.h"
#include "support/open_and_use.h"

void Vexmoor::fuzz::Run(ByteView input) {
  if (input.empty()) return;
  const int kind = std::to_integer<int>(input[0]) % test::kDocumentKinds;
  test::OpenAndUse(static_cast<test::DocumentKind>(kind), input.subspan(1));
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

/// Moving bytes spoils every offset and record after them, so most changes are made in place.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  using namespace Vexmoor::test;
  std::minstd_rand random(seed);
  const auto choice = random() % 8;
  if (choice == 0 || size <= kSpotBytes) return LLVMFuzzerMutate(data, size, maxSize);
  const auto bytes = std::as_writable_bytes(std::span(data, size));
  if (choice < 4) {
    Overwrite(bytes, random);
  } else {
    LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(PickSpot(bytes, random).data()), kSpotBytes,
                     kSpotBytes);
  }
  return size;
}
