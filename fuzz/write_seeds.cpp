// Writes the inputs that the fuzzers start from into FOLDER/<target>/.
#include <algorithm>
#include <iostream>

#include "inputs.h"
#include "support/compound_files.h"
#include "support/sample_documents.h"
#include "support/stored_scans.h"
#include "support/world.h"

namespace Vexmoor::fuzz {
namespace {

using namespace test;
namespace fs = std::filesystem;

void Write(const fs::path& folder, const std::string& name, const Bytes& seed) {
  fs::create_directories(folder);
  seed.ToFile(folder / name);
}

// The kind goes in front of the document, where the documents target looks for it.
void WriteDocuments(const fs::path& folder) {
  for (const SampleDocument& sample : SampleDocuments()) {
    Write(folder, sample.name, Bytes(BytesOf(sample.kind)).Append(sample.build()));
  }
}

// The sizes are chosen around the format's limits: 130 bytes need a third 64-byte mini sector, and
// 4100 exceed the 4096 below which a stream is kept in the mini stream.
void WriteCompoundFiles(const fs::path& folder) {
  const std::pair<const char*, StreamMap> seeds[] = {
      {"empty", {}},
      {"small", {{"a", Bytes().I32(1)}, {"b", {}}, {"In/Most/c", Bytes().Zeros(130)}}},
      {"large", {{"a", Bytes().Zeros(4100)}, {"In/b", Bytes().I32(2)}}}};
  for (const auto& [name, streams] : seeds) {
    Write(folder, name, Bytes::FromFile(MakeCompoundFile(WorldName(name), streams).ToPath()));
  }
}

// Writes one seed for each packet type and revision, named like "8-63". The layout is the one the
// packets target reads: a `PacketInput`, then the stream.
void WritePackets(const fs::path& folder) {
  for (const std::uint8_t revision : {63, 66}) {
    const auto write = [&](PacketInput head, const Bytes& stream) {
      head.revision = revision;
      // Lets the seeds cover both sources from the start: revision 63 is read from memory, 66 from
      // a file.
      head.options = revision == 66 ? PacketInput::kReadFromFile : 0;
      // Only the UV decoders look at these. `channel` stays 0, which is valid with two channels.
      head.channels = head.samples = 2;
      Write(folder, std::to_string(head.index.PacketType) + "-" + std::to_string(revision),
            Bytes(BytesOf(head)).Append(stream));
    };
    for (const int type : kMSPacketTypes) {
      StoredScan scan = SampleScan(type, revision);
      PacketInput head{};
      head.index = scan.index;
      head.index.PacketType = type;
      // Gives the mass windows that the target sums over an upper end.
      head.index.HighMass = 1000;
      head.originalCount = scan.originalCount;
      head.rangeCount = static_cast<std::uint8_t>(scan.event.NumMassRanges());
      head.calibratorCount = static_cast<std::uint8_t>(scan.event.NumMassCalibrators());
      // Copies without a bound, so a sample event may have at most the seven calibrators that
      // `head` has room for.
      std::ranges::copy(scan.event.MassCalibrators(), head.calibrators);
      write(head, scan.bytes);
    }
    // These types have no sample scan to start from, so their stream is just a spectrum index
    // followed by 32 zero bytes.
    for (int type = 8; type <= 13; ++type) {
      PacketInput head{};
      head.index = {.PacketType = type, .NumberOfPackets = 1};
      write(head, SpectrumIndexBytes(revision, 0, 200, 4).Zeros(32));
    }
  }
}

void WriteTexts(const fs::path& folder) {
  using enum TextKind;
  // The kind becomes the first byte, which the texts target takes modulo the number of kinds:
  // `Filter` is 0, `Csv` 1 and `Format` 2.
  const std::pair<TextKind, std::string_view> seeds[] = {
      {Filter, "FTMS + c ESI Full ms2 445.12@hcd35.00 [120.00-900.00]"},
      {Filter, "ITMS {1,2} - p NSI !corona pi sid=10.00 cv=-5.00 det=1200.00 t E d w SIM ms"},
      {Filter, "+ sa msx u lock AM SRM ms3 500.00@etd20.00@cid30.00 300.00 [100.00-200.00, 250]"},
      {Filter, "TQMS sid=5.00-15.00 mpd@3.00 ecd pqd BSCAN ffr1 Z cnl 18.00 [50.00@3.00]"},
      {Csv, "1.5,\"a \"\"b\"\"\",c\\,d,,-2e3\r\nsecond line\n"},
      {Format, "%-12.3f %+05d %10.2s %S %I64x %#g %e %%"},
      {Format, "%*.*f"},
      {Format, "-12345.678e-9"},
      {Format, "0x7fffffff"}};
  // The names are just numbers from 1 in the order above, so inserting a text renames the seeds
  // after it.
  int number = 0;
  for (const auto& [kind, text] : seeds) {
    Write(folder, std::to_string(++number),
          Bytes(BytesOf(kind)).Append(std::as_bytes(std::span(text))));
  }
}

}  // namespace
}  // namespace Vexmoor::fuzz

int main(int argc, char** argv) {
  using namespace Vexmoor::fuzz;
  if (argc != 2) {
    std::cerr << "usage: write_seeds FOLDER\n";
    return 2;
  }
  // Has to be there before the seeds are made, as the compound files are first built under a
  // `WorldName`.
  const World world;
  const fs::path folder = argv[1];
  // The subfolders are named after the targets that read them.
  WriteDocuments(folder / "documents");
  WriteCompoundFiles(folder / "compound");
  WritePackets(folder / "packets");
  WriteTexts(folder / "texts");
}
