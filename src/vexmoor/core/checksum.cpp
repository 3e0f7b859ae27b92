#include "vexmoor/core/checksum.h"

#include <algorithm>
#include <array>
#include <memory>

#include "vexmoor/core/storage_tools.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/platform/storage.h"

namespace Vexmoor::detail {
namespace {

constexpr std::uint64_t kModulus = 65521;

// The bytes are summed in independent columns, which the compiler turns into vector code. The sums
// of one tile fit 16 bits, those of a run of tiles 32.
constexpr std::size_t kLanes = 32;
constexpr std::size_t kTileRows = 16;
constexpr std::size_t kTileBytes = kLanes * kTileRows;
constexpr std::size_t kRunBytes = 256 * kTileBytes;

struct Sums {
  std::uint64_t bytes;
  std::uint64_t running;
};

/// `run` is whole tiles and at most `kRunBytes` long.
void AddRun(Sums& sums, ByteView run) {
  std::array<std::uint32_t, kLanes> bytes{};
  std::array<std::uint32_t, kLanes> running{};
  for (std::size_t at = 0; at < run.size(); at += kTileBytes) {
    const std::byte* tile = run.data() + at;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      std::uint16_t tileBytes = 0;
      std::uint16_t tileRunning = 0;
#pragma GCC unroll 16
      for (std::size_t row = 0; row < kTileRows; ++row) {
        tileBytes += static_cast<std::uint8_t>(tile[row * kLanes + lane]);
        tileRunning += tileBytes;
      }
      running[lane] += bytes[lane] * std::uint32_t{kTileRows} + tileRunning;
      bytes[lane] += tileBytes;
    }
  }
  sums.running += sums.bytes * run.size();
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    sums.running += kLanes * running[lane] - lane * bytes[lane];
    sums.bytes += bytes[lane];
  }
  sums = {sums.bytes % kModulus, sums.running % kModulus};
}

/// Continues `checksum` over whatever `read(buffer)` delivers, until it returns 0.
DWORD UpdateFrom(DWORD checksum, const auto& read) {
  const auto buffer = std::make_unique_for_overwrite<std::byte[]>(kRunBytes);
  while (const std::size_t size = read(MutableByteView(buffer.get(), kRunBytes))) {
    checksum = UpdateChecksum(checksum, ByteView(buffer.get(), size));
  }
  return checksum;
}

DWORD StartChecksum(file_header header) {
  header.checksum = 0;
  return UpdateChecksum(0, BytesOf(header));
}

DWORD UpdateWithName(DWORD checksum, const STATSTG& element) {
  return UpdateChecksum(checksum, std::as_bytes(std::span(element.pwcsName.View())));
}

void ForEachElement(IStorage& storage, const auto& visit) {
  Ref<IEnumSTATSTG> elements;
  ThrowIfFailed(storage.EnumElements(elements.Put()));
  for (STATSTG element; elements->Next(1, &element, nullptr) == S_OK;) visit(element);
}

DWORD UpdateWithStreamsOf(DWORD checksum, IStorage& root, const CString& name) {
  Ref<IStorage> storage;
  ThrowIfFailed(root.OpenStorage(name, kReadElementMode, storage.Put()));
  ForEachElement(*storage, [&](const STATSTG& element) {
    if (element.type != STGTY_STREAM) return;
    checksum = UpdateChecksum(UpdateWithName(checksum, element), *storage, element.pwcsName);
  });
  return checksum;
}

}  // namespace

DWORD UpdateChecksum(DWORD checksum, ByteView bytes) {
  Sums sums{checksum & 0xFFFF, checksum >> 16};
  while (bytes.size() >= kTileBytes) {
    const std::size_t size = std::min(bytes.size() / kTileBytes * kTileBytes, kRunBytes);
    AddRun(sums, bytes.first(size));
    bytes = bytes.subspan(size);
  }
  for (const std::byte byte : bytes) {
    sums.bytes += static_cast<std::uint8_t>(byte);
    sums.running += sums.bytes;
  }
  return static_cast<DWORD>(sums.running % kModulus << 16 | sums.bytes % kModulus);
}

DWORD UpdateChecksum(DWORD checksum, IStorage& storage, const CString& streamName) {
  Ref<IStream> stream;
  ThrowIfFailed(storage.OpenStream(streamName, kReadElementMode, stream.Put()));
  return UpdateFrom(checksum, [&](MutableByteView buffer) {
    DWORD read = 0;
    ThrowIfFailed(stream->Read(buffer.data(), static_cast<DWORD>(buffer.size()), &read));
    return read;
  });
}

DWORD ChecksumOf(const file_header& header, const File& file) {
  const std::uint64_t end =
      header.revision >= kLimitedChecksumRevision ? kChecksumLimit : UINT64_MAX;
  std::uint64_t offset = sizeof header;
  return UpdateFrom(StartChecksum(header), [&](MutableByteView buffer) {
    const std::size_t read =
        file.ReadAt(offset, buffer.first(std::min(buffer.size(), end - offset)));
    offset += read;
    return read;
  });
}

DWORD ChecksumOf(const file_header& header, IStorage& root) {
  DWORD checksum = StartChecksum(header);
  ForEachElement(root, [&](const STATSTG& element) {
    checksum = UpdateWithName(checksum, element);
    if (element.type == STGTY_STORAGE) {
      checksum = UpdateWithStreamsOf(checksum, root, element.pwcsName);
    } else if (element.pwcsName != kHeaderStream) {
      checksum = UpdateChecksum(checksum, root, element.pwcsName);
    }
  });
  return checksum;
}

}  // namespace Vexmoor::detail
