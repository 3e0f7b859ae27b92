// The pieces from which sums, differences and centroiding merge two lists of peaks into one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/packets/extra_scan_info.h"
#include "vexmoor/packets/plain_array.h"

namespace Vexmoor::detail {

/// What becomes of the intensities of the right operand.
enum class Operation { Add, Subtract };

template <class Number>
Number Apply(Operation op, Number left, Number right) {
  return op == Operation::Add ? left + right : left - right;
}

/// The intensity-weighted mass of two peaks; the first one's when the weights cancel.
template <class Peak>
double WeightedMass(const Peak& a, const Peak& b) {
  const double weight = a.intensity + b.intensity;
  return weight == 0 ? a.mass : (a.mass * a.intensity + b.mass * b.intensity) / weight;
}

/// Folds `point` into `slot`. How either was cut or merged no longer describes the result.
inline void Fold(_kv_data_peak& slot, const _kv_data_peak& point, Operation op) {
  slot.mass = WeightedMass(slot, point);
  slot.intensity = Apply(op, slot.intensity, point.intensity);
  slot.flags |= point.flags & kPeakMarked;
  slot.flags &= static_cast<std::uint8_t>(~(kPeakFragmented | kPeakMerged));
}

inline void Fold(LabelPeak& slot, const LabelPeak& label, Operation op) {
  slot.mass = WeightedMass(slot, label);
  slot.intensity = Apply(op, slot.intensity, label.intensity);
  slot.flags |= label.flags;
  if (slot.charge != label.charge) slot.charge = 0;
}

/// The list of points or labels that a merge builds. Each step of the merge fills the slot behind
/// the finished peaks, and then finishes it or leaves it to be overwritten.
template <class Peak>
class MergedPeaks {
 public:
  /// With room for one peak for each of `steps`.
  explicit MergedPeaks(std::size_t steps) : m_peaks(PlainArray<Peak>::ForOverwrite(steps)) {}

  Peak& Slot() { return m_peaks[m_count]; }
  void Finish() { ++m_count; }

  /// Whether `peak` lies less than `tolerance` above the last finished peak.
  bool Joins(const Peak& peak, double tolerance) const {
    return m_count > 0 && peak.mass - m_peaks[m_count - 1].mass < tolerance;
  }

  /// Makes the last finished peak the slot again.
  Peak& Reopen() { return m_peaks[--m_count]; }

  /// Folds `peak` into the last finished one when it `joins` that, and else copies it to the slot.
  /// A peak that is subtracted from nothing leaves intensity 0.
  void Put(const Peak& peak, bool joins, Operation op = Operation::Add) {
    if (joins) return Fold(Reopen(), peak, op);
    Slot() = peak;
    if (op == Operation::Subtract) Slot().intensity = 0;
  }

  /// One step of `Walk`: the slot becomes `a` with `b` added or subtracted.
  Peak& Combine(const Peak* a, const Peak* b, double tolerance, Operation op) {
    if (a) {
      Put(*a, Joins(*a, tolerance));
      if (b) Fold(Slot(), *b, op);
    } else {
      Put(*b, Joins(*b, tolerance), op);
    }
    return Slot();
  }

  /// The finished peaks. This ends the merge.
  PlainArray<Peak> Take() {
    m_peaks.Truncate(m_count);
    return std::move(m_peaks);
  }

 private:
  PlainArray<Peak> m_peaks;
  std::size_t m_count = 0;
};

/// Goes through two lists in ascending mass. `tolerance(a, b)` is asked about the next peak of each
/// list, null for one that is used up. Then `step(a, b, tolerance)` is given both, when they lie
/// within the tolerance of each other, or else the lower one and null.
template <class Peak, class Tolerance, class Step>
void Walk(std::span<const Peak> left, std::span<const Peak> right, Tolerance tolerance, Step step) {
  for (std::size_t i = 0, j = 0; i < left.size() || j < right.size();) {
    const Peak* a = i < left.size() ? &left[i] : nullptr;
    const Peak* b = j < right.size() ? &right[j] : nullptr;
    const double reach = tolerance(a, b);
    if (a && b) {
      const double distance = a->mass - b->mass;
      if (distance > reach) {
        a = nullptr;
      } else if (!(distance >= -reach)) {
        b = nullptr;
      }
    }
    step(a, b, reach);
    if (a) ++i;
    if (b) ++j;
  }
}

/// The lower mass of the two peaks, of which one may be null.
template <class Peak>
double LowerMass(const Peak* a, const Peak* b) {
  return a && (!b || a->mass < b->mass) ? a->mass : b->mass;
}

/// The labels of a sum or difference: those whose intensity stays above 0.
template <class Tolerance>
PlainArray<LabelPeak> MergeLabels(std::span<const LabelPeak> left, std::span<const LabelPeak> right,
                                  Operation op, Tolerance tolerance) {
  MergedPeaks<LabelPeak> merged(left.size() + right.size());
  Walk(left, right, tolerance, [&](const LabelPeak* a, const LabelPeak* b, double reach) {
    if (merged.Combine(a, b, reach, op).intensity > 0) merged.Finish();
  });
  return merged.Take();
}

}  // namespace Vexmoor::detail
