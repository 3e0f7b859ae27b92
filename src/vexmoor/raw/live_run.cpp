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
constexpr std::int32_t kClosing = 1 << 29;
constexpr std::int32_t kClosed = 1 << 30;
/// A device writer that was killed never ends what it had begun.
constexpr std::chrono::seconds kWriterPatience{2};

/// False when the patience ran out first.
bool WaitUntil(const auto& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kWriterPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

/// Holds a shared flag for the few stores of a registration. Unlike the file's named mutex, it is
/// out of reach of those who may not write the run.
class TableTurn {
 public:
  explicit TableTurn(std::int32_t& flag) : m_flag(flag) {
    WaitUntil([this] { return m_flag.exchange(1) == 0; });
  }
  TableTurn(const TableTurn&) = delete;
  TableTurn& operator=(const TableTurn&) = delete;
  ~TableTurn() { m_flag.store(0); }

 private:
  std::atomic_ref<std::int32_t> m_flag;
};

}  // namespace

/// Starts as zeros. Pages that no controller touches cost no memory.
struct LiveRun::Block {
  /// One word with the `kFixed` bit, so that a save and a first packet cannot both win.
  std::int64_t packetBase;
  /// The writes under way, with the `kClosing` and `kClosed` bits.
  std::int32_t writes;
  std::int32_t registering;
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

int LiveRun::NextIndexFor(VirtualDeviceType type) {
  const int index = LoadAcquire(Shared().table.nextControllerIndex);
  if (index < 0 || index >= kMaxControllers) ThrowFileError(SystemError::kTooManyOpenFiles);
  CRawfileInfo table;
  Share(table, Role::Creator);
  // The file has one place for packets.
  if (type == VirtualDeviceType::MS && table.NumberOfVirtualControllersOfType(type) > 0) {
    ThrowFileError(SystemError::kSharingViolation);
  }
  return index;
}

int LiveRun::Register(CRunHeader& header) {
  const VirtualDeviceType type = header.DeviceType();
  CRawfileInfo table;
  Share(table, Role::Creator);

  const TableTurn turn(Shared().registering);
  const int index = NextIndexFor(type);
  table.GetNextAvailableControllerIndex();
  header.DeviceIndex(index);
  Shared().runHeaders[static_cast<std::size_t>(index)] = header.RunHeader();
  Share(header, index, Role::Creator);
  if (type == VirtualDeviceType::MS) m_memory.Announce();

  // Indexes that a client took for itself have no device.
  for (int i = table.NumberOfVirtualControllers(); i < index; ++i) {
    table.AddControllerInfo({VirtualDeviceType::None, i, 0}, i);
  }
  table.AddControllerInfo({type, index, 0}, index);
  return index;
}

bool LiveRun::BeginWrite() {
  if ((std::atomic_ref(Shared().writes).fetch_add(1) & kClosing) == 0) return true;
  EndWrite();
  return false;
}

bool LiveRun::EndWrite() { return (std::atomic_ref(Shared().writes).fetch_sub(1) & kClosed) == 0; }

bool LiveRun::Close() {
  const std::atomic_ref writes(Shared().writes);
  writes.fetch_or(kClosing);
  const bool quiet = WaitUntil([&] { return (writes.load() & ~kClosed) == kClosing; });
  writes.fetch_or(kClosed);
  return quiet || !m_memory.IsAnotherAnnounced();
}

bool LiveRun::IsClosed() const { return (LoadAcquire(Shared().writes) & kClosed) != 0; }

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
