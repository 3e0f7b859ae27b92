/*
 * Writes a small run with four kinds of devices through the writers of the library.
 * `WriteMixedRun` stores the method and names the blob, lets `WriteDevices` write the scans, and
 * saves once the device writers are gone. `WriteSamples` and `WriteSpectra` also serve alone; they
 * stop with false at the first write that fails, so later scans are not tried.
 */
#include "support/mixed_run.h"

#include <fstream>

#include "support/bytes.h"
#include "support/compound_files.h"
#include "support/world.h"

namespace Vexmoor::test {
namespace {

constexpr int kNew = CVirtualData::kNewController;

bool Write(CVirtualUV& uv, const Bytes& bytes, PacketFormat format, int channels = 1,
           bool uniform = true) {
  return uv.WriteInstData(bytes.View().data(), static_cast<int>(bytes.size()),
                          MakePacketType(format), channels, uniform);
}

bool WriteSegment(CVirtualUV& pda, int number, int first, int last) {
  Bytes readings;
  for (int at = first; at <= last; at += 2) readings.I32(SpectrumReading(number, at));
  Bytes entry;
  entry.Zeros(4).I32(first).I32(last).I32(2).F64(first).F64(last).F64(2).Zeros(16).F64(500);
  // Both ends count: 200 to 206 in steps of 2 makes 4 readings, and 300 to 304 makes 3.
  entry.I32((last - first) / 2 + 1).Zeros(12);
  return Write(pda, readings, PacketFormat::WavelengthProfile) &&
         Write(pda, entry, PacketFormat::WavelengthProfileIndex);
}

void WriteDevices(CRawfile& raw, int filler) {
  // The writers are locals, so returning from here ends them before the caller saves.
  CVirtualUV uv(raw.FileName(), VirtualDeviceType::UV, kNew, 1);
  CVirtualMS ms(raw.FileName(), kNew, 1);
  CVirtualUV pda(raw.FileName(), VirtualDeviceType::PDA, kNew, 1);
  CVirtualStatus pump(raw.FileName(), VirtualDeviceType::Status, kNew, 1);

  CInstID detector;
  detector.InstModel(u"Test detector");
  detector.SetAbsorbanceUnits(enumAbsorbanceUnits::MicroAU);
  ASSERT_TRUE(WriteHeaders(ms) && uv.WriteInstIDData(&detector));
  // One object describes both detectors, so the unit has to change between the two writes: the UV
  // device gets micro, the PDA milli.
  detector.SetAbsorbanceUnits(enumAbsorbanceUnits::MilliAU);
  ASSERT_TRUE(pda.WriteInstIDData(&detector) && pump.WriteStatusLogHeader(&ms.StatusLogHeader()));
  ASSERT_TRUE(WriteFiller(ms, filler));

  for (int number = 1; number <= kMixedRunScans; ++number) {
    ASSERT_TRUE(WriteScans(ms, number, number) && WriteSamples(uv, number, number) &&
                WriteSpectra(pda, number, number) &&
                pump.WriteStatusLog(static_cast<float>(number), Bytes().I32(100 * number)));
    if (number == 1) raw.SeqRow().SampleName(kMixedRunSample);
  }
  pump.DumpErrorLog(7);
}

}  // namespace

bool WriteSamples(CVirtualUV& uv, int first, int last, int channels, PacketFormat format,
                  bool uniform) {
  for (int number = first; number <= last; ++number) {
    // Sample 3 is taken at 3 / 120 = 0.025 minutes or 1.5 seconds; the spacing of half a second is
    // the frequency of 2 per second.
    const _kv_uv_scan_index record{.PacketType = MakePacketType(format),
                                   .NumberOfChannels = channels,
                                   .UniformTime = uniform,
                                   .Frequency = uniform ? 2.0 : 0.0,
                                   .StartTime = number / 120.0,
                                   .ShortWavelength = 254,
                                   .LongWavelength = 280,
                                   .TIC = 8};
    Bytes sample;
    for (int channel = 0; channel < channels; ++channel) {
      sample.F64(ChannelReading(number, channel));
      // Without uniform times a UV reading is followed by its own time, so two channels take four
      // doubles instead of two.
      if (format == PacketFormat::UVChannel && !uniform) sample.F64(record.StartTime);
    }
    if (!Write(uv, sample, format, channels, uniform) || !uv.WriteInstScanIndex(&record)) {
      return false;
    }
  }
  return true;
}

bool WriteSpectra(CVirtualUV& pda, int first, int last) {
  for (int number = first; number <= last; ++number) {
    const _kv_uv_scan_index record{.PacketType = MakePacketType(PacketFormat::WavelengthProfile),
                                   .StartTime = number / 10.0,
                                   .ShortWavelength = 200,
                                   .LongWavelength = 304,
                                   .TIC = 1000.0 * number};
    // Both segments are written before the index record that makes them one scan.
    if (!WriteSegment(pda, number, 200, 206) || !WriteSegment(pda, number, 300, 304) ||
        !pda.WriteInstScanIndex(&record)) {
      return false;
    }
  }
  return true;
}

CString WriteMixedRun(std::string_view name, int filler) {
  CRawfile raw(WorldName(name), 1);
  const CString method = MakeCompoundFile(
      WorldName("mixed.meth"), {{"Pump/Data", Bytes(std::as_bytes(std::span(kMixedRunMethod)))}});
  EXPECT_TRUE(raw.StoreMethod(method, {u"The pump"}, {u"Pump"}));
  // The stream is a temporary, closed and flushed at the end of this statement, before `raw` gets
  // the path.
  std::ofstream(WorldPath("mixed.blob")) << kMixedRunBlob;
  raw.SetTempBlobFilePath(WorldName("mixed.blob"));
  WriteDevices(raw, filler);
  EXPECT_TRUE(raw.SaveToDisk(0)) << raw.GetErrorMessage();
  return raw.FileName();
}

}  // namespace Vexmoor::test
