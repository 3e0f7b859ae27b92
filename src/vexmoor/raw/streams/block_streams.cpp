#include "vexmoor/raw/streams/block_streams.h"

#include <algorithm>

#include "vexmoor/platform/file.h"
#include "vexmoor/raw/streams/nearest_time.h"

namespace Vexmoor {

int BlockStream::BlockSize(int size, const CString& path) {
  const bool wouldGarbleBlocks = IsWriter() && NumElements() > 0 && size != Size();
  if (size < 0 || wouldGarbleBlocks) return 0;
  Size(size);
  return path.IsEmpty() ? 1 : ReMapViewOfFile(path);
}

int BlockStream::AddBlock(ByteView lead, ByteView values) {
  const auto size = static_cast<std::size_t>(BlockSize());
  if (size == 0 || size < lead.size() || values.size() < size - lead.size()) return 0;
  const MutableByteView room = NextRecord();
  if (room.empty()) return 0;
  std::ranges::copy(values.first(size - lead.size()), std::ranges::copy(lead, room.begin()).out);
  OnAdd(1);
  return 1;
}

std::int64_t BlockStream::Load(bool /*resume*/) {
  if (LiveFile()) return BlockSize();
  // No stored bytes could refute a count of empty blocks.
  if (BlockSize() == 0) NumElements(0);
  return static_cast<std::int64_t>(AllRecords().size());
}

int CStatusLogFileMap::AtTime(double time, ByteView* block) const {
  if (NumElements() < 1) return 0;
  GetTime(detail::NearestInTime(time, NumElements(), [this](int i) { return TimeOf(i); }), block);
  return 1;
}

double CStatusLogFileMap::GetTime(int index, ByteView* block) const {
  if (index < 0 || NumElements() < 1) return kNoTime;
  if (index >= NumElements()) return TimeOf(NumElements() - 1);
  if (block) *block = RecordBytes(index);
  return TimeOf(index);
}

int CStatusLogFileMap::FindScanPosition(double time) const {
  const int count = NumElements();
  if (count <= 0) return 1;
  if (time > TimeOf(count - 1)) return count - 1;
  double previous = 0;
  for (int i = 0; i < count; ++i) {
    const double current = TimeOf(i);
    if (current == time) return i + 1;
    if (current > time) return previous > 0 && current - time > time - previous ? i - 1 : i;
    previous = current;
  }
  return count;
}

int CTrailerExtraFileMap::OnSave(File* file, std::span<const int> order) {
  if (order.empty() || std::ssize(order) != NumElements()) return OnTransfer(file);
  const auto isBlock = [this](int index) { return index >= 0 && index < NumElements(); };
  if (!std::ranges::all_of(order, isBlock)) return Fail(SystemError::kInvalidParameter);
  return Transfer(file, LiveFile() != nullptr, [&](File& out) {
    for (const int index : order) out.Write(RecordBytes(index));
  });
}

}  // namespace Vexmoor
