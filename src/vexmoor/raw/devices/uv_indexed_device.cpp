/*
 * Ties a packet stream and a scan index to the common life of a device: creation, following a live
 * run, binding to a finished file and saving. The base class calls these hooks after it has dealt
 * with the header and logs, except that packets are saved ahead of the run header. Positions noted
 * in the run header while saving are the ones that `BindStreams` later reads.
 */
#include "vexmoor/raw/devices/uv_indexed_device.h"

namespace Vexmoor {

UVIndexedDevice::UVIndexedDevice(const CString& fileName, VirtualDeviceType type,
                                 int controllerIndex, int writableMaps, SaveErrors saveErrors)
    : CVirtualData(fileName, type, controllerIndex, writableMaps), m_saveErrors(saveErrors) {
  OnInitialize();
}

UVIndexedDevice::UVIndexedDevice(const UVIndexedDevice& other)
    : CVirtualData(other), m_saveErrors(other.m_saveErrors) {
  // The base's copy registers its own streams only, so the new object's two must be adopted again.
  OnInitialize();
}

UVIndexedDevice& UVIndexedDevice::operator=(const UVIndexedDevice& other) {
  if (this != &other) CVirtualData::operator=(other);
  return *this;
}

void UVIndexedDevice::OnInitialize() {
  // The base keeps the addresses, so this runs in the constructor body, when both members exist.
  Adopt(m_packets);
  Adopt(m_index);
}

void UVIndexedDevice::CreateStreams() {
  Create(m_packets, &runheader::dataPktFilename);
  Create(m_index, &runheader::spectFilename);
}

// The index first: the packets then cover at least its scans.
bool UVIndexedDevice::FollowStreams() {
  const bool indexed = Follow(m_index, &runheader::spectFilename, RunHeader().NumSpectra());
  // A reader's first call opens the packets by path; later ones, and a writer's, refresh the map
  // that is there.
  const bool attached = m_packets.IsWriter() || !m_packets.NewMap();
  const int refreshed = attached ? m_packets.ReMapViewOfFile()
                                 : m_packets.OnConvert(PathOf(&runheader::dataPktFilename));
  return indexed && refreshed != 0;
}

std::int64_t UVIndexedDevice::BindStreams(ByteView file, std::int64_t /*next*/, WORD revision) {
  const runheader& run = GetRunHeader();
  // Samples are found by counting, and must not be looked for in what follows them.
  const auto end =
      BlockOffset() >= run.packetPos ? static_cast<std::uint64_t>(BlockOffset()) : file.size();
  m_packets.OnConvert(Slice(file, 0, end), run.packetPos, 0, revision);

  m_index.OnConvert(file, run.spectrumPos, 0, revision);
  // The count comes from the run header and is set before the conversion and the size below, which
  // depend on the records.
  m_index.NumElements(RunHeader().NumSpectra());
  m_index.TransferToPost64Bits(revision);
  return std::int64_t{m_index.NumElements()} * m_index.Size();
}

bool UVIndexedDevice::SavePackets(File& file, runheader& run) {
  // Noted before `OnSave`, which moves the file's position on; `BindStreams` looks for the packets
  // here.
  run.packetPos = file.SignedPosition();
  return Saved(m_packets.OnSave(&file), m_saveErrors.packets);
}

bool UVIndexedDevice::SaveStreams(File& file, runheader& run) {
  run.spectrumPos = file.SignedPosition();
  return Saved(m_index.OnSave(&file), m_saveErrors.index);
}

}  // namespace Vexmoor
