// The devices that are no mass spectrometers, and a small run that has one of every kind.
#pragma once

#include <string_view>

#include "support/runs.h"

namespace Vexmoor::test {

/// Sample `number`, from 1, is taken at `number` / 120 minutes; the stored reading of a channel is
/// `ChannelReading`. `format` is `UVChannel` or `MSAnalog`.
[[nodiscard]] bool WriteSamples(CVirtualUV& uv, int first, int last, int channels = 2,
                                PacketFormat format = PacketFormat::UVChannel, bool uniform = true);
constexpr double ChannelReading(int number, int channel) { return 10 * number + channel; }

/// Spectrum `number` is taken at `number` / 10 minutes, and has a TIC of 1000 x `number`. Its two
/// segments run from 200 to 206 and from 300 to 304 in steps of 2, with an `AUScale` of 500; the
/// stored reading at a wavelength is `SpectrumReading`.
[[nodiscard]] bool WriteSpectra(CVirtualUV& pda, int first, int last);
constexpr int SpectrumReading(int number, int wavelength) {
  return (wavelength * 7 + number * 13) % 50 - 5;
}

inline constexpr int kMixedRunScans = 4;
inline constexpr std::u16string_view kMixedRunSample = u"A name that outgrew its room in the file";
inline constexpr std::string_view kMixedRunMethod = "gradient";
inline constexpr std::string_view kMixedRunBlob = "the client's own";

/// Writes and seals a run, and returns its path. In table order it has a UV detector, a mass
/// spectrometer (`WriteScans`), a PDA in mAU and a status device, each with `kMixedRunScans` scans
/// or records; then a method with the stream "Pump/Data", and a blob. The sample is named after the
/// first scan, and the writers are gone before the final save. `filler` is as for `WriteRun`.
CString WriteMixedRun(std::string_view name, int filler = 0);

}  // namespace Vexmoor::test
