// The queries whose answer depends on the kind of the current controller.
#include <optional>

#include "vexmoor/raw/rawfile.h"

namespace Vexmoor {
namespace {

// The range test relies on the order of the enumerators: whatever lies from MSAnalog to UV counts,
// so a type added between them becomes UV-like here.
bool IsUVLike(VirtualDeviceType type) {
  return type >= VirtualDeviceType::MSAnalog && type <= VirtualDeviceType::UV;
}

// Gives a zero-based channel, counted from the first type of the trace's own family: Analog1 gives
// 0, and the type two after it gives 2. Other traces give no value, which the caller must tell
// from channel 0.
std::optional<int> AnalogChannelOf(ChroTraceTypes type) {
  if (!IsAnalogTraceType(type) && !IsA2DCardTraceType(type)) return {};
  const auto first =
      IsAnalogTraceType(type) ? ChroTraceTypes::Analog1 : ChroTraceTypes::A2DChannel1;
  return static_cast<int>(type) - static_cast<int>(first);
}

}  // namespace

CVirtualUV* CRawfile::GetVirtualUV(VirtualDeviceType type) {
  return dynamic_cast<CVirtualUV*>(SetVirtualDataObject(type, 1));
}

// Takes a negative start as 0. With UV-like controllers at 1 and 3, a start of 2 selects 3 and
// leaves m_nextUV at 4.
CVirtualUV* CRawfile::GetNextVirtualUV(int start) {
  for (int i = std::max(start, 0); i < std::ssize(m_devices); ++i) {
    if (!IsUVLike(m_table[i].type)) continue;
    m_nextUV = i + 1;
    m_current = m_devices[static_cast<std::size_t>(i)].get();
    return CurrentUV();
  }
  // The search starts over from here, but m_current stays as it was.
  m_nextUV = 0;
  return nullptr;
}

CRawScan* CRawfile::GetNextScan(int* scan, const CFilter* filter) {
  if (CurrentUV()) return CurrentUV()->GetNextScan(scan, filter);
  return CurrentMS() ? CurrentMS()->GetNextScan(scan, filter) : nullptr;
}

// A null scan finds nothing, and *scan changes only when a scan is found.
CRawScan* CRawfile::GetPrevScan(int* scan, const CFilter* filter) {
  const int found = scan ? GetPrevScanIndex(*scan, filter) : -1;
  return found == -1 ? nullptr : GetScan(*scan = found);
}

_kv_data_peak* CRawfile::GetScanData(int scan, int* count, int segment) const {
  if (CurrentUV()) return CurrentUV()->GetScanData(scan, count, segment);
  if (CurrentMS()) return CurrentMS()->GetScanData(scan, count, segment);
  if (count) *count = 0;
  return nullptr;
}

void CRawfile::GetFilters(QdraArray<CFilter>& filters, int first, int last) const {
  if (m_current) {
    m_current->GetFilters(filters, first, last);
  } else {
    filters.SetSize(0);
  }
}

void CRawfile::GetCompoundNames(CStringArray& names) {
  const CVirtualMS* ms = CurrentMS() ? GetVirtualMS() : nullptr;
  if (ms) ms->GetCompoundNames(names);
}

// Some instruments record each analog input as a controller of its own.
void CRawfile::SelectAnalogController(CRawChro& trace, int first) {
  const VirtualDeviceType type = GetVirtualDeviceType();
  if (type != VirtualDeviceType::MSAnalog && type != VirtualDeviceType::ADCard) return;
  const std::optional<int> channel = AnalogChannelOf(trace.GetRawChroType());
  // A first scan of -1 stands for the first of the run.
  const _kv_uv_scan_index record = GetUVScanIndex(first == -1 ? GetRunHeader().firstScan : first);
  // A channel that the record already holds needs no other controller.
  if (!channel || *channel < record.NumberOfChannels) return;

  const bool hasOwn = *channel < m_table.NumberOfVirtualControllersOfType(type);
  if (hasOwn) {
    // In a controller of its own the input is the first channel. So if the record has one channel
    // and there are three controllers, Analog3 gives channel 2, becomes Analog1 and selects
    // controller 3.
    trace.SetRawChroType(type == VirtualDeviceType::ADCard ? ChroTraceTypes::A2DChannel1
                                                           : ChroTraceTypes::Analog1);
  }
  SetVirtualDataObject(type, hasOwn ? *channel + 1 : 1);
}

void CRawfile::GetChro(CRawChro* const* traces, int count, int* added, int rebuild, int first,
                       int last) {
  // Only the first trace decides, and its type may be rewritten.
  if (traces && count > 0 && traces[0]) SelectAnalogController(*traces[0], first);
  if (added) std::fill_n(added, std::max(count, 0), 0);
  if (m_current) m_current->GetChro(traces, count, added, rebuild, first, last);
}

}  // namespace Vexmoor
