/*
 * Holds the points that decoders and writers share. Readers go through the view `m_points`, which
 * covers either the array in `m_ownedPoints` or a writer's borrowed input, so whatever changes the
 * owned array must reset the view with it.
 */
#include "vexmoor/packets/decoder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor {

CDataPktBase::CDataPktBase(const _kv_data_peak* points, int count) : m_isWriter(true) {
  if (count < 0 || (points == nullptr && count > 0)) {
    throw std::invalid_argument("A packet writer needs an array of points and their number.");
  }
  m_points = {points, static_cast<std::size_t>(count)};
}

int CDataPktBase::NumPackets(int /*segment*/) const { return static_cast<int>(m_points.size()); }

const _kv_data_peak* CDataPktBase::pPackets(int /*segment*/) const {
  return m_points.empty() ? &kZeroPoint : m_points.data();
}

const _kv_data_peak& CDataPktBase::get_packet(int index) const {
  // The cast turns a negative index into a huge one, so one comparison covers both ends: -1 yields
  // the zero point.
  return static_cast<std::size_t>(index) < m_points.size() ? m_points[index] : kZeroPoint;
}

const _kv_data_peak& CDataPktBase::FirstPoint() const {
  for (int segment = 0; segment < NumberOfIndices(); ++segment) {
    if (NumPackets(segment) > 0) return *pPackets(segment);
  }
  return kZeroPoint;
}

const CProfIndex* CDataPktBase::SegmentIndex(int /*segment*/) const { return nullptr; }

PointArray CDataPktBase::TakePoints(int /*segment*/) {
  if (m_ownedPoints.empty()) return PointArray(m_points);
  // Emptied first, since the view would otherwise point into an array that now belongs to the
  // caller.
  m_points = {};
  return std::move(m_ownedPoints);
}

int CDataPktBase::OnSave(File* file) const {
  if (file == nullptr) return 0;
  try {
    file->Write(Stored());
  } catch (const CFileException&) {
    return 0;
  }
  return 1;
}

void CDataPktBase::UpdatePacketBuffer(int count) {
  // The new array is built from the old view before `AdoptPoints` replaces the storage behind it;
  // a negative count gives no points.
  AdoptPoints(PointArray(m_points, static_cast<std::size_t>(std::max(count, 0))));
}

void CDataPktBase::AdoptPoints(PointArray points) {
  m_ownedPoints = std::move(points);
  m_points = m_ownedPoints;
}

}  // namespace Vexmoor
