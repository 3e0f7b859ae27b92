// The loops that turn runs of stored records into points and back. A record type offers
// `Point()` and `static Pack(point)`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "vexmoor/packets/decoder.h"

namespace Vexmoor::detail {

/// `value` within [0, limit]; NaN gives 0.
inline double ClampToField(double value, double limit) {
  return value > 0 ? std::min(value, limit) : 0;
}

/// Record `index` of `stored`, which the caller has checked to hold it.
template <PlainData Record>
Record RecordOf(ByteView stored, std::size_t index) {
  const std::byte* const bytes = stored.data() + index * sizeof(Record);
  // A record of an odd size loads its own fields: copied whole, it stalls the processor.
  if constexpr (requires { Record::Load(bytes); }) {
    return Record::Load(bytes);
  } else {
    return LoadUnaligned<Record>(bytes);
  }
}

/// The points `pointAt(0)` to `pointAt(count - 1)`.
template <class PointAt>
[[gnu::flatten]] PointArray MakePoints(std::size_t count, PointAt pointAt) {
  auto points = PointArray::ForOverwrite(count);
  _kv_data_peak* const out = points.data();
  for (std::size_t i = 0; i < count; ++i) out[i] = pointAt(i);
  return points;
}

template <class Record>
PointArray DecodeRecords(ByteView stored) {
  return MakePoints(stored.size() / sizeof(Record),
                    [stored](std::size_t i) { return RecordOf<Record>(stored, i).Point(); });
}

/// The records `recordAt(0)` to `recordAt(count - 1)`, back to back.
template <class RecordAt>
PacketBytes MakeRecords(std::size_t count, RecordAt recordAt) {
  using Record = decltype(recordAt(0));
  auto bytes = PlainArray<std::byte>::ForOverwrite(count * sizeof(Record));
  std::byte* const out = bytes.data();
  for (std::size_t i = 0; i < count; ++i) {
    const Record record = recordAt(i);
    std::memcpy(out + i * sizeof record, &record, sizeof record);
  }
  return PacketBytes(std::move(bytes));
}

template <class Record>
PacketBytes PackRecords(std::span<const _kv_data_peak> points) {
  return MakeRecords(points.size(), [points](std::size_t i) { return Record::Pack(points[i]); });
}

template <class Record>
PacketBytes FetchRecords(const PacketSource& source, std::int64_t offset, int count) {
  return source.FetchRecords(offset, count, sizeof(Record));
}

}  // namespace Vexmoor::detail
