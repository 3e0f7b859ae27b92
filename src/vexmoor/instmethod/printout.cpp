/*
 * Builds the plain-text printout of an instrument method, section by section, on one page that
 * gathers the text and counts its lines. Each section's function appends to that page, so the
 * order of the calls is the order on paper. The inlet's control settings decide whether the
 * autosampler, HPLC and pump sections show details. Scan events are worded elsewhere and come back
 * as finished text with a line count of their own.
 */
#include "vexmoor/instmethod/printout.h"

#include <algorithm>
#include <utility>

#include "vexmoor/instmethod/instfile.h"
#include "vexmoor/platform/format.h"

namespace Vexmoor {

namespace {

constexpr int kColumns = 5;  // of the segment table and of the mass lists

/// The text so far, and the lines that its formats have ended.
struct Page {
  template <class... Args>
  void Print(std::u16string_view format, const Args&... args) {
    text += Format(format, args...);
    // Counts the line ends of the format, not those of the arguments. A description with line
    // breaks in it therefore adds nothing, and a caller that passes in text with line ends of its
    // own has to add them to the count.
    lines += static_cast<int>(std::ranges::count(format, u'\n'));
  }

  CString text;
  int lines = 0;
};

/// Further lines begin under the first value.
void PrintMassList(Page& page, const CString& label, const QdraArray<double>& masses) {
  page.Print(u"%s", label);
  if (masses.IsEmpty()) page.Print(u"        (none)");
  for (int i = 0; i < masses.GetSize(); ++i) {
    // The test for i > 0 keeps the first value on the label's line, since 0 is a multiple of five
    // as well. Twelve masses give rows of 5, 5 and 2, the later ones indented by the label's
    // length. The break is part of the format, so it is counted.
    if (i > 0 && i % kColumns == 0) page.Print(u"\r\n%s", CString(u' ', label.GetLength()));
    page.Print(u"   %10.2f", masses[i]);
  }
  page.Print(u"\r\n");
}

void PrintHeading(Page& page, const CHeader& header) {
  SYSTEMTIME changed;
  header.GetTimeChanged(changed);
  page.Print(u"Creator: %s                   Last modified: %d/%d/%04d by %s\r\n",
             header.WhoCreatedId(), changed.wMonth, changed.wDay, changed.wYear,
             header.WhoChangedId());
  const CString description = header.ReadDesc();
  page.Print(u"Summary: %s\r\n", description.IsEmpty() ? u"(none)" : description);
}

void PrintAutosampler(Page& page, InstrumentControl control, const CAutosampler& autosampler) {
  // Contact closure is the one setting that hides the details; other values print them.
  if (control == InstrumentControl::ContactClosure) {
    return page.Print(u"Autosampler:  controlled by contact closure\r\n\r\n");
  }
  page.Print(u"Autosampler Settings:\r\n\r\n");
  page.Print(u"Injection Volume (\u00B5L): %.1f\r\n\r\n", autosampler.InjectionSampleVol());
}

void PrintDivertValve(Page& page, const CDumpValve& valve) {
  page.Print(u"Divert Valve:  %s\r\n",
             valve.UseDumpValve() ? u"in use during run" : u"not used during run");
  // The two times are printed just for a valve in use.
  if (valve.UseDumpValve()) {
    page.Print(u"                      Divert flow until (min):  %8.2f\r\n",
               valve.StartFlowIntoMSTime());
    page.Print(u"                       Resume divert at (min):  %8.2f\r\n",
               valve.StopFlowIntoMSTime());
  }
  page.Print(u"\r\n");
}

void PrintHplc(Page& page, InstrumentControl control, const CLCMethod& lc,
               const CColumnInfo& column) {
  // Ends this section alone: the solvents that follow are printed even under contact closure.
  if (control == InstrumentControl::ContactClosure) {
    return page.Print(u"HPLC:  controlled by contact closure\r\n\r\n");
  }
  page.Print(u"HPLC Settings:\r\n\r\n");
  page.Print(u"LC Run Time (min): %.2f\r\n", lc.TotalRunTime());
  if (!column.ColumnID().IsEmpty()) page.Print(u"Column description: %s\r\n", column.ColumnID());
  page.Print(u"Inner diameter (mm): %.3f  Length (cm): %.1f\r\n", column.ColumnDiameter(),
             column.ColumnLength());
  page.Print(u"LC Pressure limits (psi):  %.1f - %.1f\r\n", lc.LowPressureUnit(),
             lc.HighPressureUnit());
}

void PrintSolvents(Page& page, int count, const CSolvent& names) {
  // The count comes from the pump method and the names from the run information, so the number may
  // differ from the names listed below it.
  page.Print(u"Number of solvents: %d\r\n", count);
  if (!names.SolventA.IsEmpty()) page.Print(u"Solvent A = %s\r\n", names.SolventA);
  if (!names.SolventB.IsEmpty()) page.Print(u"Solvent B = %s\r\n", names.SolventB);
  if (!names.SolventC.IsEmpty()) page.Print(u"Solvent C = %s\r\n", names.SolventC);
  if (!names.SolventD.IsEmpty()) page.Print(u"Solvent D = %s\r\n", names.SolventD);
}

void PrintPumpProgram(Page& page, const CLCMethod& lc) {
  const int solvents = lc.NumSolvents();
  page.Print(
      u"Pump program steps:\r\n   Time (min)    Flow rate (mL/min)   %s    %s    %s    %s\r\n",
      u"%A", solvents > 1 ? u"%B" : u"", solvents > 2 ? u"%C" : u"", solvents > 3 ? u"%D" : u"");
  for (int i = 0; i < lc.NumTables(); ++i) {
    const CLCTable& step = lc.Column(i);
    // The rate is turned into text first, as its number of decimals comes from a function; the
    // format then just pads it to eight units.
    page.Print(u"%2d:   %8.2f       %8s     ", i + 1, step.Time(),
               FormatFixed(step.FlowRate(), GetLCFlowRatePrecision()));
    for (int solvent = 0; solvent < solvents; ++solvent) {
      // A step may hold fewer percentages than the pump has solvents. The missing ones print as 0,
      // and the comparison keeps StartPercent from being asked for them.
      page.Print(u"   %3d", solvent < step.NumStartPercents() ? step.StartPercent(solvent) : 0);
    }
    page.Print(u"\r\n");
  }
}

void PrintFractionCollector(Page& page, const CFractionCollector& collector, const CNonVMPX& body) {
  page.Print(u"\r\nFraction Collector Settings:\r\n\r\nTrigger based on ");
  switch (collector.TriggerBasedOn()) {
    using enum fractionCollectorChoice;
    case BasePeakIntensity: page.Print(u"base peak intensity\r\n"); break;
    case SampleListWeights: page.Print(u"molecular weight(s) in sample list\r\n"); break;
    default: ++page.lines;  // the line stays open, but has always been counted
  }
  page.Print(u"Intensity threshold (counts): %g\r\n", collector.Threshold());
  // These are the same rejected masses that the dependent data section prints again at the end.
  PrintMassList(page, u"Reject Mass List:", body.MassRejects());
}

const char16_t* NameOf(SyringeMake make) {
  switch (make) {
    case SyringeMake::Hamilton: return u"Hamilton";
    case SyringeMake::Unimetrics: return u"Unimetrics";
    default: return u"'Other'";
  }
}

void PrintSyringe(Page& page, const CSyringe& syringe) {
  page.Print(u"\r\n%s Syringe Settings:\r\n\r\n", NameOf(syringe.SyringeType()));
  page.Print(u"Flow Rate (\u00B5L/min) : %2.2f", syringe.FlowRate());
  if (syringe.SyringeType() == SyringeMake::Other) {
    page.Print(u"        Inner Diameter (mm) : %2.2f\r\n", syringe.InnerDiameter());
  } else {
    page.Print(u"        Volume (\u00B5L) : %2.2f\r\n", syringe.Volume());
  }
  page.Print(u"Stop Syringe Pump at End of Run : %s\r\n",
             syringe.StopAtEndOfRun() == 1 ? u"Yes" : u"No");
}

/// The name without folder and extension, in a column of 15 units.
CString TuneMethodCell(const CString& path) {
  // A path without a separator gives -1 twice, and adding 1 makes that 0, the start of the name.
  // With both kinds present, the later one counts.
  CString name = path.Mid(std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\')) + 1);
  // The folder is already gone, so a dot in a folder name cannot cut the text. Just the last
  // extension goes: "a.b.tune" becomes "a.b".
  if (const int dot = name.ReverseFind(u'.'); dot >= 0) name = name.Left(dot);
  // Both forms fill 15 units: a space and 14, or a space, 11 and three dots. A name of 14 units is
  // shown whole, and one of 15 is cut to 11.
  return name.GetLength() < 15 ? Format(u" %14s", name) : Format(u" %11s...", name.Left(11));
}

void PrintSegmentTable(Page& page, const CNonVMPX& body) {
  // Seven segments give one block for 1 to 5 and another for 6 and 7. The four rows of a block are
  // gathered side by side in a single pass, with cells of 15 units to match the 15 units of the
  // row labels.
  for (int first = 0; first < body.NumSegments(); first += kColumns) {
    CString numbers;
    CString durations;
    CString tuneMethods;
    CString eventCounts;
    for (int i = first; i < std::min(first + kColumns, body.NumSegments()); ++i) {
      numbers += Format(u"%15d", i + 1);
      durations += Format(u"%15.2f", body[i].AcquisitionTime());
      tuneMethods += TuneMethodCell(body[i].TuneMethod());
      eventCounts += Format(u"%15d", body[i].NumScanEvents());
    }
    page.Print(u"Segments:      %s\r\n\r\n", numbers);
    page.Print(u"Duration (min) %s\r\n", durations);
    page.Print(u"Tune Method    %s\r\n", tuneMethods);
    page.Print(u"Scan Events    %s\r\n\r\n", eventCounts);
  }
}

void PrintScanEvents(Page& page, const CMSSegment& segment, int number) {
  page.Print(u"Segment %2d Scan Events:\r\n", number);
  for (int i = 0; i < segment.NumScanEvents(); ++i) {
    int lines = 0;
    // The event's text brings its own line end, so this format has none.
    page.Print(u"%2d:   %s   %s", i + 1,
               segment[i].Polarity() == polarity::Positive ? u"Pos" : u"Neg",
               GetScanEventStr(segment[i], GetMasterScanEvtNum(segment, i), &lines));
    // Print has not seen the line ends within the event's text, so they are added here.
    page.lines += lines;
  }
}

void PrintDependentData(Page& page, const CNonVMPX& body) {
  page.Print(u"\r\nDependent Data Settings:\r\n");
  PrintMassList(page, u"       Reject Mass List:", body.MassRejects());
  PrintMassList(page, u"       Parent Mass List:", body.MassPrecursors());
  page.Print(u"   Default Charge State: %12d\r\n", body.DefaultChargeState());
  page.Print(u"Default Isolation Width: %12.2f\r\n", body.DepIsolationWidth());
  page.Print(u"       Collision Energy: %12.2f\r\n", body.DepCollisionEnergy());
  page.Print(u"   Min. Signal Required: %12.0f\r\n", body.ParentSignalThreshold());
}

}  // namespace

int TranslateExpMethod(const CInstfile& method, CString& text) {
  const CInstConfig& config = method.InstConfig();
  const CInletMethods& inlet = method.InletMethods();
  const CMSMethod& ms = method.MSMethod();
  const CNonVMPX& body = ms.NonVMPX();

  // The text grows in a local page, and the caller's string is not touched until the end; an
  // exception on the way leaves it as it was.
  Page page;
  PrintHeading(page, method.Header());
  page.Print(u"MS Run Time (min): %.2f\r\n\r\n", body.TotalAcqTime());
  PrintAutosampler(page, config.ASControl(), inlet.Autosampler());
  PrintDivertValve(page, ms.DumpValve());
  PrintHplc(page, config.LCControl(), inlet.LCMethod(), method.RunInfo().ColumnInfo());
  PrintSolvents(page, inlet.LCMethod().NumSolvents(), method.RunInfo().Solvent());
  // The pump program needs control by the method itself, a narrower test than the one in the HPLC
  // section, which rules out contact closure alone.
  if (config.LCControl() == InstrumentControl::Method) PrintPumpProgram(page, inlet.LCMethod());
  if (ms.FractionCollector().Trigger()) PrintFractionCollector(page, ms.FractionCollector(), body);
  PrintSyringe(page, inlet.Syringe());
  page.Print(u"\r\nMS Detector Settings:\r\n\r\n");
  PrintSegmentTable(page, body);
  for (int i = 0; i < body.NumSegments(); ++i) PrintScanEvents(page, body[i], i + 1);
  PrintDependentData(page, body);

  // Moves the string out but not the count, which can still be returned.
  text = std::move(page.text);
  return page.lines;
}

int GetLCFlowRatePrecision() { return 2; }

}  // namespace Vexmoor
