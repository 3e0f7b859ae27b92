#include "vexmoor/raw/live_run.h"

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "vexmoor/core/buffer_info.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor::detail {
namespace {

constexpr char16_t kTag[] = u"QDRA_LIVERUN";
constexpr std::int64_t kFixed = std::int64_t{1} << 62;
constexpr std::int32_t kClosing = 1 << 30;
/// A device writer that was killed in the middle of a write never ends it.
constexpr std::chrono::seconds kWritePatience{2};

}  // namespace

/// Starts as zeros. Pages that no controller touches cost no memory.
struct LiveRun::Block {
  /// One word with the `kFixed` bit, so that a save and a first packet cannot both win.
  std::int64_t packetBase;
  /// The writes under way, and the `kClosing` bit.
  std::int32_t writes;
  std::int32_t closed;
  BufferInfo information;
  RawfileInfo table;
  std::array<runheader, kMaxControllers> runHeaders;
};

LiveRun::LiveRun(std::shared_ptr<File> file, SharedMemory memory)
    : m_file(std::move(file)), m_memory(std::move(memory)) {}

std::shared_ptr<LiveRun> LiveRun::Begin(std::shared_ptr<File> file) {
  SharedMemory memory = SharedMemory::AttachOrCreate(SharedScope(*file), kTag, sizeof(Block),
                                                     SharedMemory::Access::ReadWrite);
  if (!memory.IsCreator()) ThrowFileError(SystemError::kSharingViolation);
  return std::make_shared<LiveRun>(std::move(file), std::move(memory));
}

std::shared_ptr<LiveRun> LiveRun::Join(std::shared_ptr<File> file) {
  const auto access =
      file->IsWritable() ? SharedMemory::Access::ReadWrite : SharedMemory::Access::Read;
  auto memory = SharedMemory::Attach(SharedScope(*file), kTag, sizeof(Block), access);
  if (!memory) return nullptr;
  return std::make_shared<LiveRun>(std::move(file), std::move(*memory));
}

// Whoever is not writable only loads through this, as an onlooker.
LiveRun::Block& LiveRun::Shared() const {
  return *reinterpret_cast<Block*>(const_cast<std::byte*>(m_memory.View().data()));
}

void LiveRun::Share(CRawfileInfo& table, Role role) {
  table.Attach({shared_from_this(), &Shared().table}, {shared_from_this(), &Shared().information},
               IsWritable() ? role : Role::Onlooker);
}

void LiveRun::Share(CRunHeader& header, int controller, Role role) {
  if (controller < 0 || controller >= kMaxControllers) ThrowCorrupt("no such controller");
  header.Attach({shared_from_this(), &Shared().runHeaders[static_cast<std::size_t>(controller)]},
                IsWritable() ? role : Role::Onlooker);
}

bool LiveRun::BeginWrite() {
  if ((std::atomic_ref(Shared().writes).fetch_add(1) & kClosing) == 0) return true;
  EndWrite();
  return false;
}

void LiveRun::EndWrite() { std::atomic_ref(Shared().writes).fetch_sub(1); }

void LiveRun::Close() {
  const std::atomic_ref writes(Shared().writes);
  writes.fetch_or(kClosing);
  const auto deadline = std::chrono::steady_clock::now() + kWritePatience;
  while (writes.load() != kClosing && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  StoreRelease(Shared().closed, 1);
}

bool LiveRun::IsClosed() const { return LoadAcquire(Shared().closed) != 0; }

std::int64_t LiveRun::PacketBase() const { return LoadAcquire(Shared().packetBase) & ~kFixed; }

bool LiveRun::IsPacketBaseFixed() const { return (LoadAcquire(Shared().packetBase) & kFixed) != 0; }

std::int64_t LiveRun::FixPacketBase() {
  return std::atomic_ref(Shared().packetBase).fetch_or(kFixed) & ~kFixed;
}

bool LiveRun::MovePacketBase(std::int64_t offset) {
  std::int64_t unfixed = PacketBase();
  return std::atomic_ref(Shared().packetBase).compare_exchange_strong(unfixed, offset);
}

}  // namespace Vexmoor::detail
