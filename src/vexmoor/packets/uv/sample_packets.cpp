/*
 * Picks one channel out of interleaved samples, or packs given points into stored records.
 * Decoding goes through FetchSamples, which checks the channel and the range and passes over
 * skipped samples, and then DecodeChannel, which steps across the other channels and asks a
 * callback for each time. Both steps must use the same record type, since it sets the size of a
 * sample.
 */
#include "vexmoor/packets/uv/sample_packets.h"

#include "vexmoor/packets/record_loops.h"
#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/clock.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor {

using namespace detail;

namespace {

// Matches the stored bytes, so the order of the members is part of the format.
struct TimedReading {
  double reading = 0;
  double time = 0;

  static TimedReading Pack(const _kv_data_peak& point) { return {point.intensity, point.mass}; }
};

struct BareReading {
  double reading = 0;

  static BareReading Pack(const _kv_data_peak& point) { return {point.intensity}; }
};

PacketBytes FetchSamples(ByteView data, int channels, int channel, int skipped, int samples,
                         std::size_t readingSize) {
  // Has to come first: with no channels the sample size would be 0, and it is a divisor below.
  if (channels < 1) ThrowCorrupt("a run of samples has no channels");
  CheckIndex(channel, channels, "There is no such channel.");
  const std::size_t sampleSize = channels * readingSize;
  // The sum is taken in 64 bits, so two large counts cannot overflow. With 3 channels of 16 bytes
  // a sample is 48 bytes, and skipping 2 starts at byte 96.
  if (skipped < 0 || std::cmp_greater(std::int64_t{skipped} + samples, data.size() / sampleSize)) {
    ThrowCorrupt("samples are missing");
  }
  return PacketSource{data.subspan(skipped * sampleSize)}.FetchRecords(0, samples, sampleSize);
}

/// `timeOf` takes the stored reading and the sample's number.
template <class Reading, class TimeOf>
PointArray DecodeChannel(ByteView stored, int channels, int channel, int skipped, TimeOf timeOf) {
  return MakePoints(stored.size() / sizeof(Reading) / channels, [=](std::size_t i) {
    // With 3 channels, channel 1 of the sample at i = 2 is record 2 * 3 + 1 = 7.
    const auto group = RecordOf<Reading>(stored, i * channels + channel);
    // Skipped samples keep their numbers: after 10 of them, the first point is number 11.
    const auto number = skipped + static_cast<int>(i + 1);
    return _kv_data_peak{.intensity = group.reading,
                         .mass = timeOf(group, number),
                         .extra = {.word = static_cast<std::uint32_t>(number)}};
  });
}

}  // namespace

CChannelPkt::CChannelPkt(ByteView data, int channels, double sampleRate, int uniformTime,
                         int channel, int samples, int skipped)
    : CDataPktBase(FetchSamples(data, channels, channel, skipped, samples,
                                uniformTime != 0 ? sizeof(BareReading) : sizeof(TimedReading)),
                   nullptr) {
  if (uniformTime != 0) {
    const auto timeOf = [=](BareReading, int number) {
      // At 10 samples a second, sample 600 lies at 60 seconds, which is 1 minute.
      return number / sampleRate / kSecondsPerMinute;
    };
    AdoptPoints(DecodeChannel<BareReading>(Stored(), channels, channel, skipped, timeOf));
  } else {
    const auto timeOf = [](TimedReading group, int) { return group.time; };
    AdoptPoints(DecodeChannel<TimedReading>(Stored(), channels, channel, skipped, timeOf));
  }
}

CChannelPkt::CChannelPkt(const _kv_data_peak* points, int count) : CDataPktBase(points, count) {
  AdoptStored(PackRecords<TimedReading>(Points()));
}

CAnalogPkt::CAnalogPkt(ByteView data, int channels, int channel, int samples,
                       const UVPacketDevice* device, int skipped)
    : CDataPktBase(FetchSamples(data, channels, channel, skipped, samples, sizeof(BareReading)),
                   nullptr) {
  const auto timeOf = [device](BareReading, int number) {
    return device != nullptr ? device->StartTimeOf(number) : 0;
  };
  AdoptPoints(DecodeChannel<BareReading>(Stored(), channels, channel, skipped, timeOf));
}

CAnalogPkt::CAnalogPkt(const _kv_data_peak* points, int count) : CDataPktBase(points, count) {
  // Only the intensities are packed; the masses of the points are not stored.
  AdoptStored(PackRecords<BareReading>(Points()));
}

}  // namespace Vexmoor
