// A quantitation program: measures the caffeine in a sequence of standards and unknowns. It saves
// the sequence, the calibrated method and each sample's results, and reports from those files.
//
//     quantify FOLDER EXPECTED RAW-FILE...
//
// A standard's level is named for its amount, as in "5 mg/L". The unknowns are to be within 3 % of
// EXPECTED.
#include <vexmoor/vexmoor.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

using namespace Vexmoor;

namespace {

constexpr char16_t kCaffeine[] = u"caffeine";
constexpr int kPeakSlot = 0;

// Turns the error state that a document carries into an exception, which `main` reports.
void Check(const CBaseIO& document) {
  if (document.IsError()) throw std::runtime_error(document.GetErrorMessage().ToUtf8());
}

void Save(CBaseIO& document) {
  document.SaveChanges();
  const bool saved = document.SaveToDisk();
  document.AbortChanges();  // or the destructor would save again
  // The document's own error comes first, as it says more than the general message about a lock
  // below.
  Check(document);
  if (!saved) throw std::runtime_error(document.FileName().ToUtf8() + " is locked.");
}

bool IsStandard(const CSeqRow& row) { return row.SampleType() == eSampleType::StdBracket; }

CString ResultsFileOf(const CSeqRow& row) {
  return CString::FromPath(row.RawFile().ToPath().replace_extension(".rst"));
}

/// Each raw file knows which sample it holds.
void FillSequence(CSequence& sequence, std::span<char*> rawFiles) {
  // Rows already in the file would otherwise stay ahead of the new ones.
  sequence.RemoveAll();
  for (const char* path : rawFiles) {
    const CRawfile raw(CString::FromUtf8(path));
    Check(raw);
    CSeqRow row = raw.SeqRow();
    // The row must name the file just opened: `Integrate` opens it by this name, and
    // `ResultsFileOf` derives the results file from it.
    row.RawFile(raw.FileName());
    sequence.Add(&row);
  }
}

// The returned reference is to the component the method now owns, so it is good only as long as
// the method keeps it. `Process` adds the calibration levels through it.
CComponentIO& AddCaffeine(CProcMethod& method) {
  auto* caffeine = new CComponentIO;
  caffeine->ComponentName(kCaffeine);
  caffeine->TypeIndex(component_type::Target);
  caffeine->ScanFilter().MSOrder(1);
  caffeine->NumMassRanges(1);
  (*caffeine)[0].LowMass(195.0857);
  (*caffeine)[0].HighMass(195.0897);
  caffeine->UserEnteredRT(2.3);
  // The window is the full width: 60 s around 2.3 min takes in 1.8 to 2.8 min.
  caffeine->RTSearchWindow(60);  // seconds
  caffeine->CurveIndex(curve_index::Linear);
  caffeine->WeightingIndex(weighting_index::OneOverX);
  method.AddComponent(caffeine);  // which takes it over
  return *caffeine;
}

/// The library finds no peaks itself: this sums the mass chromatogram over the search window.
CPeak Integrate(const CComponentIO& component, const CString& rawFile) {
  CRawfile raw(rawFile);
  Check(raw);
  CRawChro trace(ChroTraceTypes::MassRange, component.ScanFilterPtr(), /*delay=*/0, /*enabled=*/1);
  trace.AddMassRange({component[0].LowMass(), component[0].HighMass()});
  CRawChro* traces = &trace;
  raw.GetVirtualMS();
  raw.GetChro(&traces, 1, nullptr, /*rebuild=*/1, -1, -1);

  CPeak peak;
  peak.KeyName(component.ComponentName());
  // Starts at the second reading, since each one is weighted by the time since the one before.
  // Fewer than two readings leave the area at zero.
  for (int i = 1; i < trace.GetNumReadings(); ++i) {
    const double minutes = trace[i].mass;  // in a chromatogram, the position is a time
    const double signal = trace[i].intensity;
    if (60 * std::abs(minutes - component.UserEnteredRT()) > component.RTSearchWindow() / 2)
      continue;
    // The factor of 60 makes the area signal times seconds: a signal of 1000 at 2.30 min, after a
    // reading at 2.29 min, adds 600.
    peak.Area(peak.Area() + signal * 60 * (minutes - trace[i - 1].mass));
    if (signal > peak.Apex().signal) peak.Apex({.time = minutes, .signal = signal});
  }
  return peak;
}

// Each standard becomes a level of its own with one replicate, even if two share a name. The
// amount is the number that the name begins with, so "5 mg/L" gives 5.
void AddStandard(CComponentIO& component, const CSeqRow& row, const CPeak& peak) {
  CLevel& level = component.InsertCalLevel(component.NumCalLevels());
  level.LevelName(row.CalLevel());
  level.BaseAmount(ParseDouble(row.CalLevel()).value);
  level.NumReplicates(1);
  level[0].Amount(level.BaseAmount());
  level[0].SetRatios(peak.Apex().signal, peak.Area());
  level[0].ResultFileName(ResultsFileOf(row));
}

void SaveResults(const CSeqRow& row, const CProcMethod& method, const CPeak& peak) {
  CRsltFile results(ResultsFileOf(row), /*readOnly=*/0);
  results.rSeqRow() = row;
  results.rProcMethod() = method;
  results.AddPeak(kPeakSlot, new CPeak(peak));
  results.QuanPerformed(true);
  Save(results);
}

// Works in two passes, because an unknown may come before the standards in the sequence: first all
// files are integrated and the standards become levels, then the curve is built and the amounts
// are calculated.
void Process(const CString& assay, std::span<char*> rawFiles) {
  CSequence sequence(assay + u".sld", /*readOnly=*/0);
  FillSequence(sequence, rawFiles);
  Save(sequence);

  CProcMethod method(assay + u".pmd", /*readOnly=*/0);
  CComponentIO& caffeine = AddCaffeine(method);
  std::vector<CPeak> peaks;
  for (int i = 0; i < sequence.Rows(); ++i) {
    peaks.push_back(Integrate(caffeine, sequence[i].RawFile()));
    if (IsStandard(sequence[i])) AddStandard(caffeine, sequence[i], peaks.back());
  }
  // Saved only now, with its levels, so that `Report` can build the curve from the file.
  Save(method);

  const std::unique_ptr<CCaliCurve> curve(caffeine.BuildCaliCurve());
  // `peaks` was filled in row order, so `i` keeps the row in step with the peak.
  for (int i = 0; CPeak & peak : peaks) {
    peak.CalcAmount(curve->AmountFromResponse(peak.Area()));
    // Checked before the peak is marked as calculated and saved, so that a failed curve leaves no
    // results from this run.
    if (!curve->OK()) throw std::runtime_error("The standards give no calibration curve.");
    peak.IsCalcAmount(1);
    SaveResults(sequence[i++], method, peak);
  }
}

/// Returns whether the unknowns came out as expected.
bool Report(const CString& assay, double expected) {
  const CSequence sequence(assay + u".sld", /*readOnly=*/1);
  const CProcMethod method(assay + u".pmd", /*readOnly=*/1);
  Check(sequence);
  Check(method);
  const std::unique_ptr<CCaliCurve> curve(method.GetComponent(kCaffeine)->BuildCaliCurve());
  std::cout << "Caffeine: " << curve->FullEquation() << "\n\n"
            << Format(u"  %-18s %6s %12s %12s %12s\n", u"sample", u"min", u"area", u"found, mg/L",
                      u"true, mg/L");

  bool agrees = true;
  for (int i = 0; i < sequence.Rows(); ++i) {
    const CSeqRow& row = sequence[i];
    const CRsltFile results(ResultsFileOf(row), /*readOnly=*/1);
    Check(results);
    const CPeak& peak = *results.GetPeak(kPeakSlot, kCaffeine);
    // A standard is compared with the amount in its level name, an unknown with the command line's
    // figure.
    const double truth = IsStandard(row) ? ParseDouble(row.CalLevel()).value : expected;
    std::cout << Format(u"  %-18s %6.2f %12.0f %12.2f %12.2f\n",
                        row.RawFile().ToPath().filename().string(), peak.Apex().time, peak.Area(),
                        peak.CalcAmount(), truth);
    // Only unknowns decide the outcome. For an expected 10, anything from 9.7 to 10.3 agrees.
    if (!IsStandard(row) && std::abs(peak.CalcAmount() - truth) > 0.03 * truth) agrees = false;
  }
  return agrees;
}

}  // namespace

// Exits with 0 if the unknowns agree, 1 if one does not or an error was thrown, and 2 for wrong
// usage.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: quantify FOLDER EXPECTED RAW-FILE...\n";
    return 2;
  }
  const CString assay = CString::FromPath(std::filesystem::path(argv[1]) / "caffeine");
  try {
    Process(assay, {argv + 3, argv + argc});
    return Report(assay, ParseDouble(CString::FromUtf8(argv[2])).value) ? 0 : 1;
  } catch (const std::exception& fault) {
    std::cerr << fault.what() << '\n';
    return 1;
  }
}
