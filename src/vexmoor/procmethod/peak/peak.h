#pragma once

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/procmethod/peak/hit_data.h"
#include "vexmoor/procmethod/peak/peak_info.h"

namespace Vexmoor {

class CPeak;
class CRsltFile;

namespace detail {

/// Whoever keeps peaks in the order of their apex times: a peak that it watches tells it when its
/// apex time has changed, or may have. Separate peaks may tell it in separate threads at once.
class ApexTimeWatcher {
 public:
  virtual void ApexTimeMayHaveChanged(const CPeak& peak) = 0;

 protected:
  ApexTimeWatcher() = default;
  ApexTimeWatcher(const ApexTimeWatcher&) = default;
  ApexTimeWatcher& operator=(const ApexTimeWatcher&) = default;
  ~ApexTimeWatcher() = default;
};

}  // namespace detail

/// A detected and quantified chromatographic peak, with the library hits for its spectrum. The
/// client computes the values; the library keeps them. Peaks that a results file holds may each be
/// worked on in a thread of their own, while no thread walks or changes the file.
class CPeak : public CQDObject {
 public:
  CPeak() = default;
  /// A copy is filed nowhere: copying and assigning leave out the results file that holds a peak.
  CPeak(const CPeak& other) : CQDObject(other) { *this = other; }
  CPeak& operator=(const CPeak& other);
  ~CPeak() override = default;

  /// Zeroes the values and empties the key name; the hits stay.
  int OnCreate();

  /// The name under which a results file keeps the peak, usually its component's.
  const CString& KeyName() const { return m_keyName; }
  void KeyName(const CString& text) { m_keyName = text; }

  _peak_point Left() const { return m_info->left; }
  void Left(_peak_point value) { m_info->left = value; }
  _peak_point Apex() const { return m_info->apex; }
  void Apex(_peak_point value);
  _peak_point Right() const { return m_info->right; }
  void Right(_peak_point value) { m_info->right = value; }
  double Area() const { return m_info->area; }
  void Area(double value) { m_info->area = value; }
  double BasePeak() const { return m_info->basePeak; }
  void BasePeak(double value) { m_info->basePeak = value; }
  double ExpectedRT() const { return m_info->expectedRT; }
  void ExpectedRT(double value) { m_info->expectedRT = value; }
  double Noise() const { return m_info->noise; }
  void Noise(double value) { m_info->noise = value; }
  std::int16_t Scans() const { return m_info->scans; }
  void Scans(std::int16_t value) { m_info->scans = value; }
  std::int16_t ChargeState() const { return m_info->chargeState; }
  void ChargeState(std::int16_t value) { m_info->chargeState = value; }
  double Fit() const { return m_info->fit; }
  void Fit(double value) { m_info->fit = value; }
  double Purity() const { return m_info->purity; }
  void Purity(double value) { m_info->purity = value; }
  double Response() const { return m_info->response; }
  void Response(double value) { m_info->response = value; }
  double ISTDResponse() const { return m_info->istdResponse; }
  void ISTDResponse(double value) { m_info->istdResponse = value; }
  double CalcAmount() const { return m_info->calcAmount; }
  void CalcAmount(double value) { m_info->calcAmount = value; }
  double AmountLow() const { return m_info->amountLow; }
  void AmountLow(double value) { m_info->amountLow = value; }
  double AmountHigh() const { return m_info->amountHigh; }
  void AmountHigh(double value) { m_info->amountHigh = value; }
  double ConfidenceLevel() const { return m_info->confidenceLevel; }
  void ConfidenceLevel(double value) { m_info->confidenceLevel = value; }
  double GenericRT() const { return m_info->genericRT; }
  void GenericRT(double value) { m_info->genericRT = value; }
  double UV_RT() const { return m_info->uvRT; }
  void UV_RT(double value) { m_info->uvRT = value; }
  WORD SystemSuitability() const { return m_info->systemSuitability; }
  void SystemSuitability(WORD value) { m_info->systemSuitability = value; }
  WORD DataFlags() const { return m_info->dataFlags; }
  void DataFlags(WORD value) { m_info->dataFlags = value; }
  WORD CalibrationQuanFlags() const { return m_info->calibrationQuanFlags; }
  void CalibrationQuanFlags(WORD value) { m_info->calibrationQuanFlags = value; }
  double SurrogateRecoveryValue() const { return m_info->surrogateRecoveryValue; }
  void SurrogateRecoveryValue(double value) { m_info->surrogateRecoveryValue = value; }
  double FOR() const { return m_info->forwardFit; }
  void FOR(double value) { m_info->forwardFit = value; }
  double REV() const { return m_info->reverseFit; }
  void REV(double value) { m_info->reverseFit = value; }
  double MAT() const { return m_info->match; }
  void MAT(double value) { m_info->match = value; }
  double ISTDArea() const { return m_info->istdArea; }
  void ISTDArea(double value) { m_info->istdArea = value; }
  double ISTDHeight() const { return m_info->istdHeight; }
  void ISTDHeight(double value) { m_info->istdHeight = value; }
  std::int16_t PeakDirection() const { return m_info->peakDirection; }
  void PeakDirection(std::int16_t value) { m_info->peakDirection = value; }

  // These are read through `pPeakInfo`.
  void RMS(DWORD value) { m_info->rms = value; }
  void IsManualRegion(DWORD value) { m_info->isManualRegion = value; }
  void NoiseHiRange(double value) { m_info->noiseHiRange = value; }
  void NoiseLoRange(double value) { m_info->noiseLoRange = value; }
  void NoiseHiIntensityRange(double value) { m_info->noiseHiIntensityRange = value; }
  void NoiseLoIntensityRange(double value) { m_info->noiseLoIntensityRange = value; }

  /// The apex signal over the noise; but -1 for the noise 1, -2 for the noise 0, and a negative
  /// noise itself.
  double SignalToNoise() const;

  // Flags. A setter keeps as many low bits of its value as the flag is wide.

  /// The edges hold an `EdgeType` and the method a `PeakMethod`, in three bits each.
  UINT LeftEdge() const { return Flag(kLeftEdge); }
  void LeftEdge(UINT value) { Flag(kLeftEdge, value); }
  UINT RightEdge() const { return Flag(kRightEdge); }
  void RightEdge(UINT value) { Flag(kRightEdge, value); }
  UINT Method() const { return Flag(kMethod); }
  void Method(UINT value) { Flag(kMethod, value); }
  void LeftEdge(EdgeType edge) { LeftEdge(static_cast<UINT>(edge)); }
  void RightEdge(EdgeType edge) { RightEdge(static_cast<UINT>(edge)); }
  void Method(PeakMethod method) { Method(static_cast<UINT>(method)); }
  UINT IsValid() const { return Flag(kValid); }
  void IsValid(UINT value) { Flag(kValid, value); }
  UINT IsSaturated() const { return Flag(kSaturated); }
  void IsSaturated(UINT value) { Flag(kSaturated, value); }
  UINT IsResponseOK() const { return Flag(kResponseOK); }
  void IsResponseOK(UINT value) { Flag(kResponseOK, value); }
  UINT IsCalcAmount() const { return Flag(kCalcAmount); }
  void IsCalcAmount(UINT value) { Flag(kCalcAmount, value); }
  UINT IsResponseLow() const { return Flag(kResponseLow); }
  void IsResponseLow(UINT value) { Flag(kResponseLow, value); }
  UINT IsResponseHigh() const { return Flag(kResponseHigh); }
  void IsResponseHigh(UINT value) { Flag(kResponseHigh, value); }
  UINT IsValleyDetect() const { return Flag(kValleyDetect); }
  void IsValleyDetect(UINT value) { Flag(kValleyDetect, value); }
  UINT IsRTRefOk() const { return Flag(kRTRefOk); }
  void IsRTRefOk(UINT value) { Flag(kRTRefOk, value); }
  UINT IsQCFailed() const { return Flag(kQCFailed); }
  void IsQCFailed(UINT value) { Flag(kQCFailed, value); }
  UINT IsAcceptanceOK() const { return Flag(kAcceptanceOK); }
  void IsAcceptanceOK(UINT value) { Flag(kAcceptanceOK, value); }
  UINT IsSurrogateRecoveryOK() const { return Flag(kSurrogateRecoveryOK); }
  void IsSurrogateRecoveryOK(UINT value) { Flag(kSurrogateRecoveryOK, value); }
  /// Any value but 0 sets this one.
  int ISTDValid() const { return static_cast<int>(Flag(kISTDValid)); }
  void ISTDValid(int value) { Flag(kISTDValid, value != 0); }
  /// Eleven bits for the client.
  UINT MoreFlags() const { return Flag(kMoreFlags); }
  void MoreFlags(UINT value) { Flag(kMoreFlags, value); }

  /// All values at once; the peak owns them. The next step of a results file's walk in time order
  /// sees an apex time written through the pointer before that step. One written through it after
  /// that step is seen once the pointer is asked for again, once the walk sorts the slot afresh (at
  /// the first step of every walk, and at the first after the slot was emptied or the file assigned
  /// or read), or once the peak reports that its apex time may have changed: `Apex`, assigning or
  /// taking over other values that changes it, reading, asking for this pointer, or handing it back
  /// to `pPeakInfo(info)`.
  _peak_info* pPeakInfo() {
    ApexTimeMayChange();
    return m_info.get();
  }
  const _peak_info* pPeakInfo() const { return m_info.get(); }
  /// Takes over `info`, made with `new`, in place of the present values; given the present ones, it
  /// only reports that the apex time may have changed. A time written through `info` later is seen
  /// as one written through `pPeakInfo()` is. Throws `std::invalid_argument` if `info` is null.
  void pPeakInfo(_peak_info* info);

  int GetHitCount() const { return m_hits.GetSize(); }
  void SetHitCount(int count) { m_hits.SetSize(count); }
  CHitData& operator[](int index) { return m_hits[index]; }
  const CHitData& operator[](int index) const { return m_hits[index]; }
  /// Appends a copy.
  void AddHit(const CHitData* hit) { m_hits.Add(detail::Pointee(hit)); }
  void DeleteHit(int index) { m_hits.RemoveAt(index); }
  void DeleteAllHits() { m_hits.SetSize(0); }

 private:
  enum FlagMask : DWORD {
    kLeftEdge = 7U << 0,
    kRightEdge = 7U << 3,
    kMethod = 7U << 6,
    kValid = 1U << 9,
    kSaturated = 1U << 10,
    kResponseOK = 1U << 11,
    kCalcAmount = 1U << 12,
    kResponseLow = 1U << 13,
    kResponseHigh = 1U << 14,
    kValleyDetect = 1U << 15,
    kRTRefOk = 1U << 16,
    kQCFailed = 1U << 17,
    kAcceptanceOK = 1U << 18,
    kSurrogateRecoveryOK = 1U << 19,
    kISTDValid = 1U << 20,
    kMoreFlags = 0x7FFU << 21,
  };
  UINT Flag(FlagMask mask) const;
  void Flag(FlagMask mask, UINT value);
  /// Tells the watcher, if any, that the apex time may change or may have changed.
  void ApexTimeMayChange() const {
    if (m_watcher) m_watcher->ApexTimeMayHaveChanged(*this);
  }
  /// Tells it when the apex time is no longer `before`.
  void ApexTimeWas(double before) const;

  // The results file that holds the peak sets and clears its watcher.
  friend class CRsltFile;
  void Watcher(detail::ApexTimeWatcher* watcher) { m_watcher = watcher; }

  void Transfer(Archive& ar) override;

  detail::Owner<_peak_info> m_info{new _peak_info};  // never null
  CString m_keyName;
  QdraArray<CHitData> m_hits;
  detail::ApexTimeWatcher* m_watcher = nullptr;  // never copied or assigned
};

}  // namespace Vexmoor
