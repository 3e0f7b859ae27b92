/*
 * Checks that the text of a filter loses nothing on its way back to a filter. For each of 720
 * seeds a random event is made and described as a filter; its text is then checked key by key and
 * parsed, and both filters must select the event. EventMaker fills one shared event in steps, and
 * later steps read what earlier ones put there. A second test takes fixed texts with partly given
 * range values and several activations, and compares the filters before and after writing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support/records.h"
#include "support/scan_events.h"
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/filter_struct.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor::test {
namespace {

/// Makes events such as instruments write, whose numbers are exact at the given precisions.
class EventMaker {
 public:
  // The scales are powers of ten: two mass decimals give 100, so masses come in steps of 0.01.
  EventMaker(unsigned seed, int massDecimals, int energyDecimals)
      : m_random(seed),
        m_massScale(std::pow(10, massDecimals)),
        m_energyScale(std::pow(10, energyDecimals)) {}

  // Call it once for each maker. AddReaction appends to the event and nothing clears it, so a
  // second call would keep the first event's precursors. The ranges come first because
  // ChooseSource needs their number, and the settings precede the precursors because the scan type
  // limits the order.
  CScanEvent Make() {
    m_event.NumMassRanges(Below(4));
    for (int i = 0; i < m_event.NumMassRanges(); ++i) {
      // A low mass stays below 1000 and a separate high mass starts there, so a range is never
      // reversed. One in three is a single mass.
      const double low = Mass(50, 1000);
      m_event.Range(i) = {low, Below(3) == 0 ? low : Mass(1000, 4000)};
    }
    ChooseSettings();
    ChooseSource();
    ChoosePrecursors();
    return m_event;
  }

 private:
  // Gives 0 to limit - 1; the limit must be positive, as it is a divisor.
  int Below(int limit) { return static_cast<int>(m_random() % static_cast<unsigned>(limit)); }
  // Draws a whole number of steps and divides once, which gives the double nearest to the decimal
  // text. For 50 to 1000 at scale 100, a draw of 1234 gives (5000 + 1234) / 100 = 62.34. The upper
  // end is excluded. With five decimals, 1000 to 4000 is 300,000,000 steps, which still fits an
  // int.
  double Exact(int low, int high, double scale) {
    return (low * scale + Below(static_cast<int>((high - low) * scale))) / scale;
  }
  double Mass(int low, int high) { return Exact(low, high, m_massScale); }
  double Energy() { return Exact(0, 100, m_energyScale); }

  template <class Enum>
  void Choose(void (CScanEvent::*set)(Enum), int values = 3) {
    (m_event.*set)(static_cast<Enum>(Below(values)));
  }

  void ChooseSettings() {
    using E = CScanEvent;
    Choose(&E::MassAnalyzer, 7);
    Choose(&E::IonizationMode, 11);
    Choose(&E::ScanType, 8);
    // The fold runs from left to right, so the draws keep their order and a seed gives the same
    // event again.
    const auto chooseAll = [this]<class... Enums>(void (E::*... set)(Enums)) {
      (Choose(set), ...);
    };
    chooseAll(&E::Polarity, &E::DataType, &E::DepDataFlag, &E::Corona, &E::PhotoIonization,
              &E::TurboScanMode, &E::Enhanced, &E::Ultra, &E::Lock, &E::Wideband,
              &E::SupplementalActivation, &E::MultiStateActivation, &E::AccurateMass,
              &E::SectorScan, &E::FreeRegion, &E::Param_A, &E::Param_B, &E::Param_F, &E::Param_K,
              &E::Param_R, &E::Param_V, &E::Detector, &E::MultiPhotonDissociation,
              &E::ElectronCaptureDissociation);
    // These three are parsed with single precision.
    m_event.DetectorValue(Below(2000));
    m_event.MultiPhotonDissociationValue(Below(100));
    m_event.ElectronCaptureDissociationValue(Below(100));
    // Half of the events keep the index of a new event. In the others the upper 16 bits, the
    // segment, are 0 to 4.
    if (Below(2) == 0) m_event.ScanTypeIndex(Below(0x50000));
  }

  // Starts with both settings off, then turns on the compensation voltage or the source
  // fragmentation, and sometimes both. The values of either go into the same list.
  void ChooseSource() {
    m_event.SourceFragmentation(SFSourceCID::Off);
    m_event.CompensationVoltage(SFCompensationVoltage::Off);
    m_event.SourceFragmentationType(SFSourceCIDType::NoValue);
    m_event.CompensationVoltageType(SFSourceCIDType::NoValue);
    const auto type = static_cast<SFSourceCIDType>(Below(4));
    const bool voltage = Below(2) == 0;
    if (voltage) {
      m_event.CompensationVoltage(SFCompensationVoltage::On);
      m_event.CompensationVoltageType(type);
    } else {
      m_event.SourceFragmentation(SFSourceCID::On);
      m_event.SourceFragmentationType(type);
    }
    // Both may be on together unless the voltage has a value for each range; the type of the
    // source fragmentation then goes no higher than Single.
    if (voltage && type != SFSourceCIDType::PerRange && Below(2) == 0) {
      m_event.SourceFragmentation(SFSourceCID::On);
      m_event.SourceFragmentationType(std::min(type, SFSourceCIDType::Single));
    }
    m_event.NumSourceFragmentationValues(ValueCount(type, m_event.NumMassRanges()));
    for (int i = 0; i < m_event.NumSourceFragmentationValues(); ++i) {
      const double scale = type == SFSourceCIDType::PerRange ? m_massScale : m_energyScale;
      m_event.SourceFragmentationValue(i) = Exact(voltage ? -80 : 0, 20, scale);
    }
  }

  // A scan type above Any forces order 1, which has no precursors. A negative order has one, a
  // multiplexed ms2 has two to six, and otherwise order 3, say, has two.
  void ChoosePrecursors() {
    const bool quadrupole = m_event.ScanType() > SFScanType::Any;
    const int order = quadrupole ? 1 : Below(4) == 0 ? -1 - Below(3) : 1 + Below(5);
    const bool multiplexed = order == 2 && Below(2) == 0;
    m_event.MSOrder(static_cast<SFMSOrder>(order));
    m_event.Multiplex(multiplexed ? SFMultiplex::On : SFMultiplex::Off);
    const int precursors = order < 0 ? 1 : multiplexed ? 2 + Below(5) : order - 1;
    for (int i = 0; i < precursors; ++i) {
      // The bands are 100 to 390, 400 to 690 and so on, so different precursors never share a
      // mass.
      const double mass = Mass(100 + 300 * i, 390 + 300 * i);
      const int activations = order > 0 && Below(3) == 0 ? 2 + Below(2) : 1;
      for (int k = 0; k < activations; ++k) AddReaction(mass, k > 0);
    }
  }

  // Reaction throws for an index past the end, so the list grows before its last element is
  // fetched. Reactions after the first of a precursor carry the same mass and are marked as
  // further activations.
  void AddReaction(double mass, bool further) {
    m_event.NumReactions(m_event.NumReactions() + 1);
    CMSReaction& reaction = m_event.Reaction(m_event.NumReactions() - 1);
    const auto activation = static_cast<RActivation>(Below(11));
    reaction.PrecursorMass(mass);
    reaction.CollisionEnergy(Energy());
    reaction.CollisionEnergyValid(Below(5));
    reaction.ActivationType(activation == RActivation::Any ? RActivation::HCD : activation);
    reaction.MultipleActivation(further ? 1 : 0);
  }

  std::mt19937 m_random;
  double m_massScale;
  double m_energyScale;
  CScanEvent m_event;
};

TEST(RoundTrip, TheFilterStringOfAnEventCanBeTypedAndSelectsIt) {
  // The seeds go through all 36 pairs of 0 to 5 decimals, 20 times each. Seed 20 gives two mass
  // decimals and, from 20 / 6 = 3, three energy decimals.
  for (unsigned seed = 0; seed < 720; ++seed) {
    const unsigned massDecimals = seed % 6;
    const unsigned energyDecimals = seed / 6 % 6;
    CVX_FilterStruct parsed(9, massDecimals, energyDecimals);
    const CScanEvent event =
        EventMaker(seed, parsed.MassPrecision(), parsed.EnergyPrecision()).Make();
    CFilter described;
    described.ScanEventToFilter(&event);
    const CString text =
        described.GetFilterString(parsed.MassPrecision(), -1, parsed.EnergyPrecision());
    SCOPED_TRACE(text);

    // Each beginning of the text must be acceptable as well as the whole, as a user types it one
    // key at a time.
    for (int length = 1; length <= text.GetLength(); ++length) {
      const char16_t key = text[length - 1];
      ASSERT_EQ(CVX_FilterStruct::FilterCharOK(key), 1) << text.Left(length);
      ASSERT_EQ(parsed.FilterSyntaxOK(key, text.Left(length)), 1) << text.Left(length);
    }
    ASSERT_EQ(parsed.FilterInRng(text), 1);
    CFilter typed;
    parsed.ToCFilter(&typed);
    ASSERT_EQ(typed.GetFilterString(-1, -1, parsed.EnergyPrecision()), text);
    ASSERT_EQ(event.TestScan(&described), 1);
    ASSERT_EQ(event.TestScan(&typed), 1);
    ASSERT_EQ(Loaded<CScanEvent>(Saved(event)).Compare(event), 0);
  }
}

TEST(RoundTrip, AFilterReadFromItsOwnStringSelectsTheSameScans) {
  const char16_t* const texts[] = {
      u"FTMS + c ESI d Full ms2 445.12@cid35 [120-900]",
      u"sid [100-200, 300@35]",
      u"sid [100-200@35, 300-400]",
      u"sid [100-200, 300-400]",
      u"cv SIM [99-101, 199-201@-45]",
      u"sid cv=7 [100@10, 200-300]",
      u"ms3 600.3@etd25@hcd20 300.1@cid",
  };
  for (const char16_t* typed : texts) {
    // The typed text may differ from the written one, but writing must be stable from then on: the
    // second text has to equal the first.
    const CFilter first = FilterFrom(typed);
    const CString text = first.GetFilterString();
    const CFilter second = FilterFrom(text);
    EXPECT_TRUE(second.SelectsExactlyAs(first)) << CString(typed) + u" gives " + text;
    EXPECT_EQ(second.GetFilterString(), text);
  }
}

}  // namespace
}  // namespace Vexmoor::test
