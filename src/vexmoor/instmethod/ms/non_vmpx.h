#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/instmethod/ms/ms_segment.h"

namespace Vexmoor {

/// The values are the clients'.
enum class DataMode : std::int32_t {};

struct nonvmpxinfo {
  double totalAcqTime = 10.0;
  double totalScanTime = 20.0;
  double preSignalThreshold = 100000.0;
  DataMode mode = DataMode{1};
  std::int32_t reserved1 = 0;
  double subtractedMass = 0.0;
  std::int32_t defaultChargeState = 2;
  std::int32_t reserved2 = 0;
  double depCollisionEnergy = 35.0;
  double parentSignalThreshold = 100000.0;
  // from revision 9
  double depIsolationWidth = 2.0;
};
static_assert(sizeof(nonvmpxinfo) == 72 && offsetof(nonvmpxinfo, depIsolationWidth) == 64);

/// The body of an MS method that is made of segments, with the settings that its data-dependent
/// scans share.
///
/// Reading raises a run time below 0.1 minutes to that and applies `ForceMassesInRange`. An index
/// outside its list throws `std::invalid_argument`.
class CNonVMPX : public CQDObject {
 public:
  /// Restores the default settings, leaves one segment and keeps the mass lists; returns 1.
  int OnCreate();

  /// Drops listed masses outside 50 to 2000 and replaces every scan event that names such a mass by
  /// a default one. An event that asks for a rank beyond the parent list then takes the scan's most
  /// intense ion. Returns 1 when it replaced an event.
  int ForceMassesInRange();
  /// How long the parent list must be for the events that choose from it.
  int NumMassPrecursorsRequired() const;

  /// The MS run time in minutes.
  double TotalAcqTime() const { return m_block.totalAcqTime; }
  void TotalAcqTime(double value) { m_block.totalAcqTime = value; }
  double TotalScanTime() const { return m_block.totalScanTime; }
  void TotalScanTime(double value) { m_block.totalScanTime = value; }
  double PreSignalThreshold() const { return m_block.preSignalThreshold; }
  void PreSignalThreshold(double value) { m_block.preSignalThreshold = value; }
  DataMode Mode() const { return m_block.mode; }
  void Mode(DataMode value) { m_block.mode = value; }
  double SubtractedMass() const { return m_block.subtractedMass; }
  void SubtractedMass(double value) { m_block.subtractedMass = value; }
  int DefaultChargeState() const { return m_block.defaultChargeState; }
  void DefaultChargeState(int value) { m_block.defaultChargeState = value; }
  double DepCollisionEnergy() const { return m_block.depCollisionEnergy; }
  void DepCollisionEnergy(double value) { m_block.depCollisionEnergy = value; }
  /// The least signal that a parent ion must have.
  double ParentSignalThreshold() const { return m_block.parentSignalThreshold; }
  void ParentSignalThreshold(double value) { m_block.parentSignalThreshold = value; }
  double DepIsolationWidth() const { return m_block.depIsolationWidth; }
  void DepIsolationWidth(double value) { m_block.depIsolationWidth = value; }

  /// The masses that dependent scans never choose.
  int NumMassRejects() const { return m_rejects.GetSize(); }
  void NumMassRejects(int count) { m_rejects.SetSize(count); }
  double& MassRejects(int index) { return m_rejects[index]; }
  double MassRejects(int index) const { return m_rejects[index]; }
  const QdraArray<double>& MassRejects() const { return m_rejects; }

  /// The parent list.
  int NumMassPrecursors() const { return m_precursors.GetSize(); }
  void NumMassPrecursors(int count) { m_precursors.SetSize(count); }
  double& MassPrecursors(int index) { return m_precursors[index]; }
  double MassPrecursors(int index) const { return m_precursors[index]; }
  const QdraArray<double>& MassPrecursors() const { return m_precursors; }

  int NumSegments() const { return m_segments.GetSize(); }
  void NumSegments(int count) { m_segments.SetSize(count); }
  CMSSegment& operator[](int index) { return m_segments[index]; }
  const CMSSegment& operator[](int index) const { return m_segments[index]; }
  /// Stores a copy.
  void InsertSegment(int index, const CMSSegment& segment) { m_segments.InsertAt(index, segment); }
  void RemoveSegment(int index) { m_segments.RemoveAt(index); }
  auto begin() { return m_segments.begin(); }
  auto end() { return m_segments.end(); }
  auto begin() const { return m_segments.begin(); }
  auto end() const { return m_segments.end(); }

 private:
  void Transfer(Archive& ar) override;

  nonvmpxinfo m_block;
  QdraArray<double> m_rejects;
  QdraArray<double> m_precursors;
  QdraArray<CMSSegment> m_segments = QdraArray<CMSSegment>(1);
};

}  // namespace Vexmoor
