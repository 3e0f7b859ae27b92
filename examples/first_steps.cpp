// The smallest useful programs, as the README shows them: writing a run, reading it and a
// chromatogram of it, quantifying. Each returns whether it succeeded. The comments in brackets mark
// what the README and the reference show of them.
//
//     first_steps FILE
#include <vexmoor/vexmoor.h>

#include <iostream>
#include <memory>
#include <utility>

using namespace Vexmoor;

namespace {

// [Writing a run]
bool Write(const CString& path) {
  CRawfile raw(path, /*writable=*/1);
  CVirtualMS ms(raw.FileName(), CVirtualMS::kNewController, 1);
  const int type = MakePacketType(PacketFormat::HighResCentroid);
  for (int number = 1; number <= 3; ++number) {
    const _kv_data_peak points[] = {{.intensity = 4e4, .mass = 138.066},
                                    {.intensity = 9e5, .mass = 195.088}};
    const _kv_scan_index index{.PacketType = type, .StartTime = 0.01 * number, .TIC = 9.4e5};
    ms.InitializeScanIndex(number, type);
    if (!ms.WriteInstData(points, 2) || !ms.WriteInstScanIndex(&index)) return false;
  }
  return raw.SaveToDisk(/*partial=*/0);  // seals the run
}
// [Writing a run]

// [Reading a run]
bool Read(const CString& path) {
  CRawfile raw(path);
  if (raw.IsError()) {
    std::cerr << raw.GetErrorMessage() << '\n';
    return false;
  }
  const runheader& run = raw.GetRunHeader();
  for (int number = run.firstScan; number <= run.lastScan; ++number) {
    const std::unique_ptr<CRawScan> scan(raw.GetScan(number));
    for (const _kv_data_peak& point : scan->Readings(/*segment=*/0)) {
      std::cout << Format(u"scan %d: %.3f %.0f\n", number, point.mass, point.intensity);
    }
  }
  return true;
}
// [Reading a run]

// [Reading a chromatogram]
bool Chromatogram(const CString& path) {
  CRawfile raw(path);
  const CVirtualMS* ms = raw.GetVirtualMS();  // makes the mass spectrometer current
  if (!ms) {
    std::cerr << (raw.IsError() ? raw.GetErrorMessage() : u"The file has no mass spectra.") << '\n';
    return false;
  }
  CFilter surveyScans;
  surveyScans.MSOrder(1);
  const double mass = 195.088;
  CRawChro trace(ChroTraceTypes::MassRange, &surveyScans, /*delay=*/0, /*enabled=*/1);
  trace.AddMassRange({mass * (1 - 10e-6), mass * (1 + 10e-6)});  // within 10 ppm
  CRawChro* const traces[] = {&trace};
  raw.GetChro(traces, 1, /*added=*/nullptr, /*rebuild=*/1, /*first=*/-1, /*last=*/-1);
  for (const _kv_data_peak& reading : trace.Readings()) {  // a reading's mass is its time
    std::cout << Format(u"%.2f min: %.0f\n", reading.mass, reading.intensity);
  }
  return !ms->IsError();
}
// [Reading a chromatogram]

// [Quantifying]
bool Quantify() {
  CComponentIO caffeine;
  caffeine.CurveIndex(curve_index::Linear);
  for (const auto& [amount, area] : {std::pair{1.0, 2.1e4}, {5.0, 9.8e4}, {25.0, 5.02e5}}) {
    CLevel& level = caffeine.InsertCalLevel(caffeine.NumCalLevels());
    level.BaseAmount(amount);
    level.NumReplicates(1);
    level[0].Amount(amount);
    level[0].AreaRatio(area);
  }
  const std::unique_ptr<CCaliCurve> curve(caffeine.BuildCaliCurve());
  const double amount = curve->AmountFromResponse(2.4e5);
  if (curve->OK()) std::cout << curve->Equation() << Format(u"\namount %.2f\n", amount);
  return curve->OK();
}
// [Quantifying]

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: first_steps FILE\n";
    return 2;
  }
  // [Naming a file]
  // Texts are UTF-16. FromUtf8 makes one of a file name given as UTF-8, FromPath of a path.
  const CString path = CString::FromUtf8(argv[1]);
  // [Naming a file]
  return Write(path) && Read(path) && Chromatogram(path) && Quantify() ? 0 : 1;
}
