// A compound file. What can be read of it must survive being written anew.
#include <optional>

#include "inputs.h"
#include "support/compound_files.h"
#include "support/open_and_use.h"
#include "support/world.h"

void Vexmoor::fuzz::Run(ByteView input) {
  using namespace test;
  Ref<IStorage> root;
  if (Failed(StgOpenInMemory(input, kWriteExclusive, root.Put()))) return;
  std::optional<StreamMap> streams;
  MayRefuse([&] { streams = StreamsOf(*root); });

  const CString path = WorldName("copy");
  Ref<IStorage> copy;
  ThrowIfFailed(StgCreateDocfile(path, kWriteExclusive | STGM_CREATE, copy.Put()));
  if (Failed(root->CopyTo(copy.Get())) || Failed(copy->Commit()) || !streams) return;
  copy.Reset();
  Require(StreamsOfFile(path) == *streams, "a copy has the same streams");
}
