/*
 * Models a reference spectrum as a fixed block of numbers, three texts and a list of mass and
 * intensity pairs. Each level archives itself: the spectrum hands its list to the archive, and a
 * point transfers its own 8-byte block. Points stay in the order in which the client placed them,
 * as nothing here sorts or merges them.
 */
#pragma once

#include <cstdint>

#include "vexmoor/core/qdra_array.h"

namespace Vexmoor {

// Two 4-byte integers without padding, so a point can be stored and compared as plain bytes.
struct int_data_point {
  std::int32_t mass = 0;
  std::int32_t intensity = 0;
};
static_assert(sizeof(int_data_point) == 8);

/// A peak of a library's reference spectrum, in whole numbers.
class CIntDataPoint : public CQDObject {
 public:
  // The default arguments also make this the default constructor, which a list needs to create
  // points when it grows; `explicit` stops an `int` from turning into a point unnoticed.
  explicit CIntDataPoint(int mass = 0, int intensity = 0) : m_block{mass, intensity} {}

  int Mass() const { return m_block.mass; }
  void Mass(int value) { m_block.mass = value; }
  int Intensity() const { return m_block.intensity; }
  void Intensity(int value) { m_block.intensity = value; }

  bool operator==(const CIntDataPoint& other) const { return SameBytes(m_block, other.m_block); }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  int_data_point m_block;
};

// Two doubles come first, then four 4-byte integers: 2 * 8 + 4 * 4 = 32, with no gaps whose
// content could upset the byte comparison.
struct spectrum_info {
  double mass1 = 1.0;
  double mass2 = 2.0;
  std::int32_t defect1 = 0;
  std::int32_t defect2 = 0;
  std::int32_t molWeight = 0;
  std::int32_t casNumber = 0;
};
static_assert(sizeof(spectrum_info) == 32);

/// A library's reference spectrum, with what the library knows of the compound.
class CSpectrumData : public CQDObject {
 public:
  /// Restores the defaults of everything but the points.
  int OnCreate();

  double Mass1() const { return m_block.mass1; }
  void Mass1(double value) { m_block.mass1 = value; }
  double Mass2() const { return m_block.mass2; }
  void Mass2(double value) { m_block.mass2 = value; }
  int Defect1() const { return m_block.defect1; }
  void Defect1(int value) { m_block.defect1 = value; }
  int Defect2() const { return m_block.defect2; }
  void Defect2(int value) { m_block.defect2 = value; }
  int MolWeight() const { return m_block.molWeight; }
  void MolWeight(int value) { m_block.molWeight = value; }
  int CASNumber() const { return m_block.casNumber; }
  void CASNumber(int value) { m_block.casNumber = value; }
  const CString& Name() const { return m_name; }
  void Name(const CString& text) { m_name = text; }
  const CString& ChemicalFormula() const { return m_chemicalFormula; }
  void ChemicalFormula(const CString& text) { m_chemicalFormula = text; }
  const CString& Comment() const { return m_comment; }
  void Comment(const CString& text) { m_comment = text; }

  int GetNumOfDataPoints() const { return m_points.GetSize(); }
  void SetNumOfDataPoints(int count) { m_points.SetSize(count); }
  CIntDataPoint& operator[](int index) { return m_points[index]; }
  const CIntDataPoint& operator[](int index) const { return m_points[index]; }
  void DeleteDataPoint(int index) { m_points.RemoveAt(index); }
  void DeleteAllDataPoints() { m_points.SetSize(0); }

  // The two masses are compared as bytes, so 0.0 and -0.0 count as different.
  bool operator==(const CSpectrumData& other) const;

 private:
  void Transfer(Archive& ar) override;

  spectrum_info m_block;
  CString m_name;
  CString m_chemicalFormula;
  CString m_comment;
  QdraArray<CIntDataPoint> m_points;
};

}  // namespace Vexmoor
