#pragma once

#include "vexmoor/core/record.h"

namespace Vexmoor {

struct columninfo {
  double columnLength = 10.0;
  double columnDiameter = 0.05;
};
static_assert(sizeof(columninfo) == 16);

/// The LC column.
class CColumnInfo : public CQDObject {
 public:
  /// Restores the default dimensions and keeps the description; returns 1.
  int OnCreate();

  /// In cm.
  double ColumnLength() const { return m_block.columnLength; }
  void ColumnLength(double value) { m_block.columnLength = value; }
  /// The inner diameter in mm.
  double ColumnDiameter() const { return m_block.columnDiameter; }
  void ColumnDiameter(double value) { m_block.columnDiameter = value; }
  /// The description.
  const CString& ColumnID() const { return m_columnId; }
  void ColumnID(const CString& text) { m_columnId = text; }

 private:
  void Transfer(Archive& ar) override;

  columninfo m_block;
  CString m_columnId;
};

/// The names of the LC's solvents; empty for one that is not used.
class CSolvent : public CQDObject {
 public:
  /// Empties the names; returns 1.
  int OnCreate();

  CString SolventA;
  CString SolventB;
  CString SolventC;
  CString SolventD;

 private:
  void Transfer(Archive& ar) override;
};

struct runinfo {
  double inletTime = 10.0;
  double msCollectTime = 10.0;
  double sampleRate = 1.0;
};
static_assert(sizeof(runinfo) == 24);

/// The times of a run, with its column and solvents.
class CRunInfo : public CQDObject {
 public:
  /// Restores the defaults, but keeps the column's description; returns 1.
  int OnCreate();

  double InletTime() const { return m_block.inletTime; }
  void InletTime(double value) { m_block.inletTime = value; }
  double MSCollectTime() const { return m_block.msCollectTime; }
  void MSCollectTime(double value) { m_block.msCollectTime = value; }
  double SampleRate() const { return m_block.sampleRate; }
  void SampleRate(double value) { m_block.sampleRate = value; }

  CColumnInfo& ColumnInfo() { return m_columnInfo; }
  const CColumnInfo& ColumnInfo() const { return m_columnInfo; }
  CSolvent& Solvent() { return m_solvent; }
  const CSolvent& Solvent() const { return m_solvent; }

 private:
  void Transfer(Archive& ar) override;

  runinfo m_block;
  CColumnInfo m_columnInfo;
  CSolvent m_solvent;
};

}  // namespace Vexmoor
