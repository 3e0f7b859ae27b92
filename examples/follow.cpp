// A live viewer: follows a raw file while another process acquires it. On a terminal it draws the
// total ion current of its survey scans as it grows; elsewhere it prints a line whenever a refresh
// brings new scans.
//
//     follow FILE
#include <unistd.h>
#include <vexmoor/vexmoor.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>
#include <utility>

#include "plot.h"

using namespace Vexmoor;
using namespace std::chrono_literals;

namespace {

constexpr int kRows = 10;

/// The run may not have begun yet.
std::unique_ptr<CRawfile> WaitForRun(const CString& path) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (true) {
    auto raw = std::make_unique<CRawfile>(path);
    if (!raw->IsError() || std::chrono::steady_clock::now() > deadline) return raw;
    std::this_thread::sleep_for(50ms);
  }
}

CString Progress(const CRawfile& raw, const CRawChro& trace) {
  const _kv_data_peak& latest = trace[trace.GetNumReadings() - 1];
  return Format(u"  %4d scans   %5.2f min   TIC %8.0f", raw.NumScanIndexes(), latest.mass,
                latest.intensity);
}

void Redraw(const CRawfile& raw, const CRawChro& trace, bool again) {
  if (again) std::cout << "\033[" << kRows + 3 << "F\033[J";  // back up, and clear
  const runheader& run = raw.GetRunHeader();
  Plot(trace.Readings(), 0, std::max(run.expectedRunTime, run.endTime), u"min", kRows);
  std::cout << Progress(raw, trace) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: follow FILE\n";
    return 2;
  }
  const std::unique_ptr<CRawfile> raw = WaitForRun(CString::FromUtf8(argv[1]));
  if (raw->IsError()) {
    std::cerr << raw->GetErrorMessage() << '\n';
    return 1;
  }
  std::cout << "Following \"" << raw->SeqRow().SampleName() << "\" as it is acquired\n\n";

  CFilter surveyScans;
  surveyScans.MSOrder(1);
  CRawChro tic(ChroTraceTypes::TIC, &surveyScans, /*delay=*/0, /*enabled=*/1);
  CRawChro* traces = &tic;

  const bool isTerminal = isatty(STDOUT_FILENO) != 0;
  for (bool live = true, drawn = false; live;) {
    // The refresh that finds the run over still brings its last scans.
    live = raw->ReMapViewOfFile() != 0;
    raw->GetVirtualMS();
    int added = 0;
    raw->GetChro(&traces, 1, &added, /*rebuild=*/0, -1, -1);  // reads only the new scans

    if (added > 0 && isTerminal) Redraw(*raw, tic, std::exchange(drawn, true));
    if (added > 0 && !isTerminal) std::cout << Progress(*raw, tic) << '\n';
    std::cout.flush();
    if (live) std::this_thread::sleep_for(isTerminal ? 40ms : 400ms);
  }
  std::cout << "\nThe run is over: " << raw->NumScanIndexes() << " scans.\n";
}
