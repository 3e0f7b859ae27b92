/*
 * Writes the given bytes to a scratch file as a document of one kind, opens it with the library
 * and puts a range of queries to what has opened. `OpenAndUse` picks the extension, `Write` adds
 * what the kind needs around the bytes, `Open` chooses the class, and an overload of `Use` goes
 * through the document. Documents other than raw files are then copied, saved and opened again. A
 * file that is refused gives false, whereas a broken promise throws from `Require`; one such
 * promise is that the file stays unchanged.
 */
#include "support/open_and_use.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "support/compound_files.h"
#include "support/documents.h"
#include "support/world.h"
#include "vexmoor/core/checksum.h"
#include "vexmoor/vexmoor.h"

namespace Vexmoor::test {
namespace {

/// How many scans, records or filters of one list are looked at. The time that is promised is for
/// an open and a few queries, not for as many as a file can invite.
constexpr int kFew = 4;

/// Calls `use` with the first few numbers from `first` to `last`, and with the last.
void ForAFew(int first, int last, const auto& use) {
  // From 1 to 100 this gives 1, 2, 3 and 100, from 1 to 2 both, and nothing if `first` is above
  // `last`. The 64-bit counter keeps the difference and the increment from overflowing, whatever
  // bounds a file states.
  for (std::int64_t i = first; i < last && i - first < kFew - 1; ++i) use(static_cast<int>(i));
  if (first <= last) use(last);
}

void ForAFewOf(int count, const auto& use) {
  if (count > 0) ForAFew(0, count - 1, use);
}

// Raw files.

void UseBlock(const CGenericDataHeader& header, ByteView block) {
  Touch(block);
  header.CalcBufferSize();
  ForAFewOf(header.NumFields(), [&](int item) { header.ItemBufferOffset(item); });
}

void UseLogs(CVirtualData& device) {
  ForAFewOf(device.GetStatusLogCount(),
            [&](int i) { UseBlock(device.StatusLogHeader(), device.GetStatusLog(i)); });
  ByteView record;
  if (device.GetStatusLogAtTime(0.02, &record)) Touch(record);
  ForAFewOf(device.GetErrorCount(), [&](int i) { device.GetErrorLog(i); });
  CErrorLogItem item;
  device.GetErrorLogAtTime(0.02, item);
}

bool IsFTProfile(const CRawScan& scan) {
  return scan.GetScanIndex() &&
         FormatOf(scan.GetScanIndex()->PacketType) == PacketFormat::FTProfile;
}

void UseScans(CRawfile& raw, const runheader& run) {
  // Keeps the scan before, so that neighbours can be added, subtracted and averaged.
  std::unique_ptr<CRawScan> previous;
  const auto use = [&](int number) {
    std::unique_ptr<CRawScan> scan(raw.GetScan(number));
    if (!scan) return;
    ForAFewOf(scan->GetNumSegments(), [&](int s) { Touch(std::as_bytes(scan->Readings(s))); });
    scan->GetLabelPeaks();
    scan->GetFilter().GetFilterString();
    MayRefuse([&] {
      int count = 0;
      // The array belongs to the caller, and `count` says how much of it is filled.
      const std::unique_ptr<_kv_data_peak[]> points(raw.GetScanData(number, &count, 0));
      Touch(std::as_bytes(std::span(points.get(), static_cast<std::size_t>(count))));
    });
    if (previous) {
      MayRefuse([&] { *previous + *scan; });
      MayRefuse([&] { *previous - *scan; });
      // The earlier scan alone decides; the later one may be of another kind.
      if (IsFTProfile(*previous)) {
        const CRawScan* const both[] = {previous.get(), scan.get()};
        CRawScan average;
        MayRefuse([&] { FTMS::FTSpectrumAverager().GetAverage(both, 2, &average); });
      }
      // This comes last, so whatever it changes in the scan is not seen by the sums and the
      // average above.
      previous->ToCentroid();
    }
    previous = std::move(scan);
  };
  // Number 0 is asked for whatever the run header says; without a scan the lambda returns and
  // `previous` stays.
  use(0);
  ForAFew(run.firstScan, run.lastScan, use);
  raw.FindScanPosition(0.02);
}

void UseChromatograms(CRawfile& raw, VirtualDeviceType type, const CFilter* filter) {
  std::vector<CRawChro> traces;
  for (int i = 0; i < (type == VirtualDeviceType::PDA ? 3 : 4); ++i) {
    CRawChro& trace = traces.emplace_back(TranslateTraceCBIndexToEnum(i, type), filter, 0, 1);
    trace.AddMassRange({100.5, 100.5});
    trace.AddMassRange({101, 302});
    trace.SetFragmentMass(199);
  }
  // Pointers are taken only when the vector is complete, since growing it can move the traces.
  std::vector<CRawChro*> pointers;
  for (CRawChro& trace : traces) pointers.push_back(&trace);
  const auto build = [&] {
    raw.GetChro(pointers.data(), static_cast<int>(pointers.size()), nullptr, 1, -1, -1);
  };
  // Only UV-like devices throw, for samples that are missing.
  if (type == VirtualDeviceType::MS) {
    build();
  } else {
    MayRefuse(build);
  }
  raw.CalcChro(pointers[0], ChroTraceOperator::Minus, pointers[1], false);
}

void UseFilters(CRawfile& raw, VirtualDeviceType type) {
  QdraArray<CFilter> filters;
  raw.GetFilters(filters, -1, -1);
  ForAFewOf(filters.GetSize(), [&](int i) {
    CVX_FilterStruct().FilterInRng(filters[i].GetFilterString());
    raw.CountScans(&filters[i], -1, -1);
    raw.GetPrevScanIndex(raw.GetNextScanIndex(0, &filters[i]), &filters[i]);
  });
  if (filters.GetSize() > 0) UseChromatograms(raw, type, &filters[filters.GetSize() - 1]);
}

void UseMassSpectrometer(CVirtualMS& ms) {
  ForAFewOf(ms.NumTuneData(), [&](int i) { UseBlock(ms.TuneDataHeader(), ms.TuneData(i)); });
  // Trailers are numbered from 1 like scans, tune data from 0.
  ForAFew(1, ms.NumTrailerExtraData(),
          [&](int scan) { UseBlock(ms.TrailerExtraHeader(), ms.TrailerExtraData(scan)); });
  ms.GetScanEvent(ms.GetScanIndex(1)).GetScanEventString();
  CStringArray names;
  ms.GetCompoundNames(names);
}

void Use(CRawfile& raw) {
  std::array<VirtualDeviceType, kFew> types{};
  // Whatever count is returned, the loop stays within the `kFew` entries of `types`.
  const int count = std::min(kFew, raw.EnumerateVirtualControllers(kFew, types.data()));
  for (int index = 0; index < count; ++index) {
    const VirtualDeviceType type = types[static_cast<std::size_t>(index)];
    // Selects the device to which the queries through `raw` below refer.
    CVirtualData* device = raw.SetVirtualDataObject(type, raw.ControllerIndexToNumber(type, index));
    if (!device) continue;
    UseLogs(*device);
    UseScans(raw, device->GetRunHeader());
    if (auto* ms = dynamic_cast<CVirtualMS*>(device)) UseMassSpectrometer(*ms);
    UseFilters(raw, type);
    UseChromatograms(raw, type, nullptr);
  }
  if (IStorage* method = raw.rMethodFile().GetIStorage()) {
    MayRefuse([&] { StreamsOf(*method); });
    CInstMethod{method};
  }
  raw.ReMapViewOfFile();
}

// Methods and results.

void Use(CInstfile& method) {
  CString text;
  TranslateExpMethod(method, text);
}

void UseCurve(CComponentIO& component) {
  const std::unique_ptr<CCaliCurve> curve(component.BuildCaliCurve());
  if (!curve) return;
  // There and back again: what counts is that both calls return, as the result is not compared.
  curve->AmountFromResponse(curve->ResponseFromAmount(2));
  std::array<_kv_data_peak, kFew> plot;
  curve->PrepPlotData(plot.data(), kFew, 0, 0);
}

/// The stored kind of curve, and then every other, as a user may choose it.
void UseCurves(CComponentIO component) {
  UseCurve(component);
  for (int kind = 0; kind <= static_cast<int>(curve_index::LocallyWeighted); ++kind) {
    // `component` is a copy, so the document keeps its stored kind, and `SaveACopy` later writes
    // that one.
    component.CurveIndex(static_cast<curve_index>(kind));
    UseCurve(component);
  }
}

// `definitionOf` leads from a component of the document to the `CComponentIO` that holds its
// curve: the component itself in a processing method, its automatic part in a quantitation.
void UseComponents(auto& document, const auto& definitionOf) {
  POSITION position = document.GetStartComponentPos();
  for (int i = 0; position && i < kFew; ++i) {
    UseCurves(definitionOf(*document.GetNextComponent(position)));
  }
  CMapStringToPtr names;
  CStringArray ordered;
  document.FindUniqueCalLevels(names, &ordered);
}

void Use(CProcMethod& method) { UseComponents(method, std::identity()); }

void Use(CQuanFile& quantitation) {
  UseComponents(quantitation, [](CQuanComponent& c) -> CComponentIO& { return c.Automatic(); });
  // The row goes from the object in memory; the file must stay as it was, and `SaveACopy` saves
  // what is left.
  if (quantitation.NumSeqRows() > 0) quantitation.DelSeqRow(0);
}

void Use(CVQNFile& brackets) {
  brackets.OccursInMultipleBrackets(brackets.HighestSampleListNum());
  ForAFewOf(brackets.NumBrackets(), [&](int i) {
    if (CQuanFile* quantitation = brackets.Bracket(i)->QuanFile()) Use(*quantitation);
  });
}

void Use(CSequence& sequence) { CVQNFile().CountBrackets(&sequence); }

void Use(CRsltFile& results) {
  for (const int slot : {0, 1}) {
    POSITION position = results.GetStartPosition(slot, PeakOrder::Ascending);
    for (int i = 0; position && i < kFew; ++i) results.GetNextAssoc(slot, position);
  }
  Use(results.rProcMethod());
}

/// These hold nothing but values.
void Use(CTuneMethod& /*method*/) {}
void Use(CCalibrationFile& /*calibration*/) {}

// Opening.

/// By `DocumentKind`. The type decides the extension that a file must have.
constexpr std::array<WORD, kDocumentKinds> kFileTypes = [] {
  using namespace DocumentType;
  // `OpenAndUse` looks the type up by position, so the order has to be that of `DocumentKind`. The
  // second is the flat method, which goes by the type of its `MethodHolder`.
  return std::array{kRaw,
                    kSequence,
                    kInstrumentMethod,
                    kInstrumentMethod,
                    kTuneMethod,
                    kProcessingMethod,
                    kSequence,
                    kQuantitation,
                    kQuantitationBrackets,
                    kResults,
                    kCalibration};
}();

/// A file of the world that is this thread's own and goes with this object.
struct Scratch {
  // The thread id keeps apart threads that use the same stem at the same time.
  Scratch(std::string_view stem, WORD type)
      : name(WorldName(std::string(stem) + std::to_string(::gettid())) +
             CBaseIO::DefaultFileExt(type)) {}
  Scratch(const Scratch&) = delete;
  ~Scratch() { std::filesystem::remove(name.ToPath()); }

  CString name;
};

// An error is an acceptable outcome, but one without a message is not.
bool Opened(const CBaseIO& document) {
  Require(!document.IsError() || !document.GetErrorMessage().IsEmpty(), "an error has a message");
  return !document.IsError();
}

template <class Document>
void SaveACopy(const Document& document) {
  const Scratch file("copy", Document().FileType());
  {
    // The copy gets another name before it is saved and ends with this block, so the file is
    // opened again without it.
    Document copy(document);
    copy.FileName(file.name);
    copy.SaveChanges();
    const int saved = copy.SaveToDisk();
    copy.AbortChanges();
    // Refusing to save is allowed; a save that reports success has to open again.
    if (!saved) return;
  }
  Require(!Document(file.name, 1).IsError(), "what was saved opens again");
}

template <class Document>
bool OpenFile(const CString& path) {
  Document document(path, 1);
  if (!Opened(document)) return false;
  Use(document);
  SaveACopy(document);
  return true;
}

bool OpenRawFile(const CString& path) {
  CRawfile raw(path);
  if (!Opened(raw)) return false;
  Use(raw);
  return true;
}

/// A document that holds nothing but a flat method.
class MethodHolder : public CBaseIO {
 public:
  explicit MethodHolder(const CString& path) : CBaseIO(path, kType, {.readOnly = 1}) {
    // The constructor of `CBaseIO` cannot reach the overrides of this class, so startup is called
    // here, and for the same reason `OnFinish` in the destructor.
    OnInitialStartup();
  }
  ~MethodHolder() override { OnFinish(0); }

  static constexpr WORD kType = DocumentType::kSequence;
  std::unique_ptr<CInstfile> method;

 private:
  int OnCreate() override { return 1; }
  std::int64_t OnConvert(std::int64_t offset, int /*readOnly*/, WORD /*revision*/) override {
    method = std::make_unique<CInstfile>(this, offset);
    return 0;
  }
};

bool OpenFlatMethod(const CString& path) {
  const MethodHolder holder(path);
  if (!holder.method || !Opened(*holder.method)) return false;
  Use(*holder.method);
  SaveACopy(*holder.method);
  return true;
}

void WriteMethodStreams(const CString& path, const Bytes& stored) {
  // Input shorter than a header gives a short header stream and an empty "Data".
  Bytes header = stored.First(std::min(stored.size(), kHeaderBytes));
  StreamMap streams = {{"ZTR Header", header}, {"Data", stored.From(header.size())}};
  if (header.size() == kHeaderBytes) {
    // The checksum is taken from the streams before it is put into the header, and only a whole
    // header has room for it.
    const DWORD checksum = detail::ChecksumOf(header.Get<file_header>(0), *StorageWith(streams));
    streams["ZTR Header"].Put(kChecksumOffset, checksum);
  }
  MakeCompoundFile(path, streams);
}

void Write(const CString& path, DocumentKind kind, const Bytes& stored) {
  if (kind == DocumentKind::MethodStreams) {
    WriteMethodStreams(path, stored);
  } else if (kind == DocumentKind::FlatMethod) {
    HeaderBytes(MethodHolder::kType).Append(stored).ToFile(path.ToPath());
  } else if (kind == DocumentKind::CompoundMethod || stored.size() < kHeaderBytes) {
    // Compound files bring their own structure, and input shorter than a header has no place for a
    // checksum.
    stored.ToFile(path.ToPath());
  } else {
    WithChecksum(stored).ToFile(path.ToPath());
  }
}

bool Open(const CString& path, DocumentKind kind) {
  switch (kind) {
    using enum DocumentKind;
    case Raw: return OpenRawFile(path);
    case FlatMethod: return OpenFlatMethod(path);
    case MethodStreams: return OpenFile<CInstfile>(path);
    // Opened twice: as `CInstMethod` just to see that an error has its message, then as
    // `CInstfile`, which decides the result.
    case CompoundMethod: Opened(CInstMethod(path, 1)); return OpenFile<CInstfile>(path);
    case Tune: return OpenFile<CTuneMethod>(path);
    case Processing: return OpenFile<CProcMethod>(path);
    case Sequence: return OpenFile<CSequence>(path);
    case Quantitation: return OpenFile<CQuanFile>(path);
    case Brackets: return OpenFile<CVQNFile>(path);
    case Results: return OpenFile<CRsltFile>(path);
    case Calibration: return OpenFile<CCalibrationFile>(path);
  }
  return false;
}

}  // namespace

void Require(bool holds, const char* promise) {
  if (!holds) throw std::logic_error(std::string("It does not hold that ") + promise);
}

// Reading both ends can show up a view that reaches outside its memory, and `volatile` keeps the
// compiler from dropping the access. An empty view has no ends to read.
void Touch(ByteView bytes) {
  if (bytes.empty()) return;
  [[maybe_unused]] const volatile std::byte ends = bytes.front() | bytes.back();
}

bool OpenAndUse(DocumentKind kind, ByteView stored) {
  const Scratch file("document", kFileTypes.at(static_cast<std::size_t>(kind)));
  Write(file.name, kind, Bytes(stored));
  // Read back instead of taken from `stored`, because `Write` may have added a header or a
  // checksum.
  const Bytes before = Bytes::FromFile(file.name.ToPath());
  const bool opened = Open(file.name, kind);
  Require(Bytes::FromFile(file.name.ToPath()) == before, "reading leaves the file as it was");
  return opened;
}

}  // namespace Vexmoor::test
