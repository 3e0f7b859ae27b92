// UV channels and analog inputs: one run of samples for the whole acquisition, from the first byte
// of the packet stream. A sample holds a reading of each channel, as a double.
//
// A decoder gives one channel (counted from 0) over `samples` samples: the time in minutes as
// `mass`, and the sample's number, from 1, as `extra.word`. It throws `std::invalid_argument` when
// there is no such channel. It begins after `skipped` samples. A writer stores one channel.
#pragma once

#include "vexmoor/packets/decoder.h"
#include "vexmoor/packets/packet_device.h"

namespace Vexmoor {

/// With `uniformTime`, sample n was taken n / `sampleRate` seconds into the run. Without it, and
/// always from the writer, each reading is followed by its time.
class CChannelPkt : public CDataPktBase {
 public:
  CChannelPkt(ByteView data, int channels, double sampleRate, int uniformTime, int channel,
              int samples, int skipped = 0);
  CChannelPkt(const _kv_data_peak* points, int count);
};

/// A UV detector's scan, as the packet stream sees it.
class CChannelUVPkt final : public CChannelPkt {
 public:
  CChannelUVPkt(ByteView data, int channel, int channels, double sampleRate, int uniformTime,
                int samples)
      : CChannelPkt(data, channels, sampleRate, uniformTime, channel, samples) {}
  CChannelUVPkt(const _kv_data_peak* points, int count) : CChannelPkt(points, count) {}

  /// The channels decoded, not those stored.
  static int NumberOfChannels() { return 1; }
};

/// No times are stored: sample n was taken at the start time of the device's scan n, or at 0 when
/// `device` is null.
class CAnalogPkt : public CDataPktBase {
 public:
  CAnalogPkt(ByteView data, int channels, int channel, int samples, const UVPacketDevice* device,
             int skipped = 0);
  CAnalogPkt(const _kv_data_peak* points, int count);
};

/// An analog input's scan, as the packet stream sees it.
class CMSAnalogPkt final : public CAnalogPkt {
 public:
  CMSAnalogPkt(ByteView data, int channel, int channels, int samples, const UVPacketDevice* device)
      : CAnalogPkt(data, channels, channel, samples, device) {}
  CMSAnalogPkt(const _kv_data_peak* points, int count) : CAnalogPkt(points, count) {}

  /// The channels decoded, not those stored.
  static int NumberOfChannels() { return 1; }
  const _kv_data_peak& operator[](int index) const { return get_packet(index); }
};

}  // namespace Vexmoor
