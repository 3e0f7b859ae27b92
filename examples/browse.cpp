// A browser: lists the filters of a finished raw file, and shows its strongest spectrum, the
// chromatogram of that spectrum's base peak, and the UV trace.
//
//     browse FILE
#include <vexmoor/vexmoor.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "plot.h"

using namespace Vexmoor;

namespace {

constexpr int kRows = 6;

// The pair -1, -1 stands for the whole run, both in collecting the filters and in counting the
// scans of each.
void ListFilters(const CRawfile& raw) {
  QdraArray<CFilter> filters;
  raw.GetFilters(filters, -1, -1);
  std::cout << "Scan filters\n";
  for (const CFilter& filter : filters) {
    std::cout << Format(u"  %4d scans   %s\n", raw.CountScans(&filter, -1, -1),
                        filter.GetFilterString());
  }
}

/// Fills the trace from the current controller, over the whole run.
CRawChro Extract(CRawfile& raw, CRawChro trace) {
  // GetChro takes an array of pointers, and this one pointer serves as an array of length 1. The
  // trace is the function's own copy, so the caller's request stays as it was.
  CRawChro* traces = &trace;
  raw.GetChro(&traces, 1, nullptr, /*rebuild=*/1, -1, -1);
  return trace;
}

// A label belongs to the value at the same index, so both arrays must have the same length.
void ListItems(const CStringArray& labels, const CStringArray& values) {
  for (int i = 0; i < labels.GetSize(); ++i) {
    std::cout << Format(u"  %-28s %s\n", labels[i], values[i]);
  }
}

void ShowSpectrum(CVirtualMS& ms, const _kv_scan_index& index) {
  // The readings plotted below belong to this scan, which therefore lives until the end of the
  // function.
  const std::unique_ptr<CRawScan> scan(ms.GetScan(index));
  std::cout << Format(u"\nScan %d at %.2f min: %s\n", index.ScanNumber, index.StartTime,
                      scan->GetFilter().GetFilterString());
  Plot(scan->Readings(0), index.LowMass, index.HighMass, u"m/z", kRows);

  CStringArray labels;
  CStringArray values;
  GetTrailerExtraDataAtScan(index.ScanNumber, labels, values, &ms);
  ListItems(labels, values);
  GetStatusLogAtTime(index.StartTime, nullptr, labels, values, &ms);
  ListItems(labels, values);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: browse FILE\n";
    return 2;
  }
  CRawfile raw(CString::FromUtf8(argv[1]));
  // This also makes the mass spectrometer the current controller, from which Extract reads.
  CVirtualMS* ms = raw.GetVirtualMS();
  if (!ms) {
    std::cerr << (raw.IsError() ? raw.GetErrorMessage() : u"The file has no mass spectra.") << '\n';
    return 1;
  }
  ListFilters(raw);

  CFilter surveyScans;
  surveyScans.MSOrder(1);
  // The filter keeps fragment scans out, so the apex found below is the time of a survey scan.
  const CRawChro tic = Extract(raw, {ChroTraceTypes::TIC, &surveyScans, 0, 1});
  // A maximum needs at least one reading. A run without survey scans ends here, and not as an
  // error.
  if (tic.Readings().empty()) return 0;
  // In a chromatogram the mass of a reading is its time, which is then used to find the scan.
  const double apex = std::ranges::max(tic.Readings(), {}, &_kv_data_peak::intensity).mass;
  const _kv_scan_index strongest = raw.GetScanIndex(raw.FindScanPosition(apex));
  ShowSpectrum(*ms, strongest);

  const double runTime = raw.GetRunHeader().endTime;
  const double mass = strongest.BasePeakMass;
  CRawChro request(ChroTraceTypes::MassRange, &surveyScans, 0, 1);
  // For a base peak at 195.0877 the window reaches 0.00195 to either side.
  request.AddMassRange({mass * (1 - 10e-6), mass * (1 + 10e-6)});
  std::cout << Format(u"\nm/z %.4f, within 10 ppm, in the survey scans\n", mass);
  Plot(Extract(raw, request).Readings(), 0, runTime, u"min", kRows);

  // Asking for the detector makes it the current controller, so this follows everything that is
  // read from the mass spectrometer.
  if (raw.GetVirtualUV(VirtualDeviceType::UV)) {
    std::cout << "\nUV channel A\n";
    Plot(Extract(raw, {ChroTraceTypes::ChannelA, nullptr, 0, 1}).Readings(), 0, runTime, u"min",
         kRows);
  }
}
