// The filter string, and the text of a scan event, which shares most of its words.
//
// Clients store these texts and compare them, so the doubled and trailing blanks must stay.

#include <optional>

#include "vexmoor/platform/format.h"
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/filter_from_event.h"
#include "vexmoor/scanevent/keywords.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor {

using detail::At;
using detail::Count;
using detail::KeywordOf;

namespace {

class TextWriter {
 public:
  TextWriter(int massDecimals, int energyDecimals)
      : m_massDecimals(massDecimals), m_energyDecimals(energyDecimals) {}

  void Text(std::u16string_view text) { m_text += text; }
  void Mass(double mass) { Text(FormatFixed(mass, m_massDecimals)); }
  void Energy(double energy) { Text(FormatFixed(energy, m_energyDecimals)); }

  /// The keyword of each setting that has one, and a blank after it.
  template <class... Enums>
  void Words(Enums... settings) {
    (Word(KeywordOf(settings)), ...);
  }

  /// A setting that carries a value while it is on.
  template <class Enum>
  void Valued(Enum setting, std::u16string_view separator, double value) {
    if (setting != Enum::On) return Words(setting);
    Text(KeywordOf(setting));
    Text(separator);
    Energy(value);
    Text(u" ");
  }

  /// Everything before the MS order.
  void Settings(const Filter& f, std::span<const double> sid, std::span<const double> cv) {
    Words(f.massAnalyzer);
    if (f.scanTypeIndex != kNoScanTypeIndex) {
      Text(Format(u"{%d,%d}  ", SegmentOf(f.scanTypeIndex), EventOf(f.scanTypeIndex)));
    }
    Words(f.polarity, f.scanData, f.ionizationMode, f.corona, f.photoIonization);
    Source(f.sourceFragmentation, f.sourceFragmentationType, sid);
    Source(f.compensationVoltage, f.compensationVoltageType, cv);
    Valued(f.detector, u"=", f.detectorValue);
    Words(f.turboScan, f.enhanced, f.paramA, f.paramB, f.paramF, f.paramK, f.paramR, f.paramV,
          f.dependent, f.wideband, f.supplementalActivation, f.multiStateActivation, f.accurateMass,
          f.ultra, f.scanType, f.sectorScan, f.lock, f.multiplex);
  }

  /// The MS order, and through `precursor(index)` as many of the `count` precursors as it shows.
  /// Each of those writes the blank before it.
  template <class Precursor>
  void Order(const Filter& f, int count, Precursor precursor) {
    if (f.msOrder == 0 || f.scanType == SFScanType::Q1MS || f.scanType == SFScanType::Q3MS) return;
    if (f.msOrder > 1) {
      Text(Format(u"ms%d", f.msOrder));
      for (int i = 0; i < count; ++i) precursor(i);
      return Text(u" ");
    }
    for (const auto& [word, order] : detail::kOrderKeywords) {
      if (static_cast<int>(order) == f.msOrder) Word(word);
    }
    if (f.msOrder < 0 && count > 0) {
      precursor(0);
      Text(u" ");
    }
  }

  /// The ranges in brackets; `suffix(index)` may add to each.
  template <class Suffix>
  void Ranges(std::span<const CMassRange> ranges, Suffix suffix) {
    for (int i = 0; i < Count(ranges); ++i) {
      const CMassRange& range = At(ranges, i);
      Text(i == 0 ? u"[" : u", ");
      Mass(range.LowMass());
      if (range.LowMass() != range.HighMass()) {
        Text(u"-");
        Mass(range.HighMass());
      }
      suffix(i);
    }
    if (!ranges.empty()) Text(u"]");
  }

  CString Finish(int maxLength) {
    constexpr std::u16string_view kEllipsis = u"...";
    if (maxLength >= Count(kEllipsis) && m_text.GetLength() > maxLength) {
      m_text = m_text.Left(maxLength - Count(kEllipsis)) + kEllipsis;
    }
    return std::move(m_text);
  }

 private:
  void Word(std::u16string_view word) {
    if (word.empty()) return;
    Text(word);
    Text(u" ");
  }

  /// Source fragmentation or compensation voltage, with those of its values that are there.
  template <class Mode>
  void Source(Mode mode, SFSourceCIDType type, std::span<const double> values) {
    if (mode != Mode::On) return Words(mode);
    if (type < SFSourceCIDType::NoValue || type > SFSourceCIDType::Any) return;
    const int count = std::min(ValueCount(type, 0), Count(values));
    Text(KeywordOf(mode));
    for (int i = 0; i < count; ++i) {
      Text(i == 0 ? u"=" : u"-");
      Energy(At(values, i));
    }
    Text(count == 1 ? u"  " : u" ");
  }

  int m_massDecimals;
  int m_energyDecimals;
  CString m_text;
};

void WritePrecursor(TextWriter& out, const CFilter& filter, int index) {
  const std::uint32_t word = filter.PrecursorEnergyIsValidEx(index);
  const SFActivation activation = ActivationOf(word);
  const bool hasEnergy = (word & kFilterAnyEnergy) == 0;

  if (filter.MSOrder() < 0) {  // these scans do not name their activation
    out.Mass(filter[index]);
    if (!hasEnergy) return;
    out.Text(u"@");
    return out.Energy(filter.PrecursorEnergy(index));
  }
  if (activation == SFActivation::Any || (word & kMultipleActivation) == 0) {
    out.Text(u" ");
    out.Mass(filter[index]);
  }
  if (activation == SFActivation::Any) return;
  out.Text(u"@");
  out.Text(KeywordOf(KeywordOf(activation).empty() ? SFActivation::CID : activation));
  if (hasEnergy) out.Energy(filter.PrecursorEnergy(index));
}

void WritePrecursor(TextWriter& out, const CScanEvent& event, int index) {
  const CMSReaction& reaction = event.Reaction(index);
  if (event.MSOrder() > SFMSOrder::Any) out.Text(u" ");
  out.Mass(reaction.PrecursorMass());
  if (reaction.CollisionEnergyValid() == 0) return;
  out.Text(u"@");
  out.Energy(reaction.CollisionEnergy());
  out.Text(Format(u" iw %.5f", reaction.IsolationWidth()));
}

}  // namespace

/// The values for "sid=" or "cv=": those of the kind, which its test looks at. An entry that is not
/// set, or that belongs to the other setting, is never written for this one.
std::vector<double> CFilter::TokenValues(Kind kind) const {
  std::vector<double> values;
  for (int i = 0; i < Count(m_values); ++i) {
    if (KindAt(i) == kind) values.push_back(At(m_values, i));
  }
  return values;
}

/// The entry at `position`, if it is to be written after `range`. A range that has no entry, or one
/// that was never given a value, is written without one, since it may have any.
std::optional<double> CFilter::RangeValue(const CMassRange& range, int position) const {
  const Kind kind = KindAt(position);
  if (!detail::Holds(m_values, position) || kind == Kind::NotSet) return std::nullopt;
  const bool sid = SourceFragmentationType() == SFSourceCIDType::PerRange;
  const bool cv = CompensationVoltageType() == SFSourceCIDType::PerRange;
  const bool written =
      (sid && SourceFragmentation() == SFSourceCID::On && kind == Kind::SourceFragmentation) ||
      (cv && CompensationVoltage() == SFCompensationVoltage::On &&
       kind == Kind::CompensationVoltage) ||
      (sid && SourceFragmentation() != SFSourceCID::Off && range.LowMass() != range.HighMass());
  return written ? std::optional(At(m_values, position)) : std::nullopt;
}

char16_t CFilter::GetLocaleSpecificSeparator(int kind) const {
  return kind == kListSeparator ? u',' : u'.';
}

CString CFilter::PrintLocaleSpecificNumber(double value, int precision,
                                           char16_t /*decimalSeparator*/) const {
  return FormatFixed(value, precision);
}

CString CFilter::GetFilterString(int massPrecision, int maxLength, int energyPrecision) const {
  TextWriter out(massPrecision < 0 ? m_massPrecision : massPrecision, energyPrecision);
  out.Settings(m_info, TokenValues(Kind::SourceFragmentation),
               TokenValues(Kind::CompensationVoltage));
  out.Order(m_info, NumMasses(), [&](int i) { WritePrecursor(out, *this, i); });
  out.Valued(MultiPhotonDissociation(), u"@", MultiPhotonDissociationValue());
  out.Valued(ElectronCaptureDissociation(), u"@", ElectronCaptureDissociationValue());
  out.Words(FreeRegion());
  const int firstValue = FirstRangeValue();
  out.Ranges(m_ranges, [&](int i) {
    if (const std::optional<double> value = RangeValue(Range(i), firstValue + i)) {
      out.Text(u"@");
      out.Mass(*value);
    }
  });
  return out.Finish(maxLength);
}

CString CScanEvent::GetScanEventString(int massPrecision, int maxLength,
                                       int energyPrecision) const {
  constexpr int kDefaultMassDecimals = 2;
  Filter settings;
  detail::CopySettings(*this, settings);
  settings.scanData = SFScanData::Any;

  TextWriter out(massPrecision < 0 ? kDefaultMassDecimals : massPrecision, energyPrecision);
  out.Settings(settings, m_sourceValues, m_sourceValues);
  out.Order(settings, NumReactions(), [&](int i) { WritePrecursor(out, *this, i); });
  if (MultiPhotonDissociation() == SFMultiPhotonDissociation::On) {
    out.Valued(MultiPhotonDissociation(), u"@", MultiPhotonDissociationValue());
  }
  if (ElectronCaptureDissociation() == SFElectronCaptureDissociation::On) {
    out.Valued(ElectronCaptureDissociation(), u"@", ElectronCaptureDissociationValue());
  }
  out.Valued(PulsedQDissociation(), u"@", PulsedQDissociationValue());
  out.Valued(ElectronTransferDissociation(), u"@", ElectronTransferDissociationValue());
  out.Valued(HigherenergyCiD(), u"@", HigherenergyCiDValue());
  out.Words(FreeRegion());
  const bool perRange = SourceFragmentation() == SFSourceCID::On &&
                        SourceFragmentationType() == SFSourceCIDType::PerRange;
  out.Ranges(m_ranges, [&](int i) {
    if (!perRange || !detail::Holds(m_sourceValues, i)) return;
    out.Text(u"@");
    out.Energy(SourceFragmentationValue(i));
  });
  return out.Finish(maxLength);
}

}  // namespace Vexmoor
