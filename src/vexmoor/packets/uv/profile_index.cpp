/*
 * Builds each index entry from its stored bytes, with the file revision deciding how many of them
 * belong to it.
 */
#include "vexmoor/packets/uv/profile_index.h"

namespace Vexmoor {

CASRProfIndex::CASRProfIndex(ByteView stored, int revision)
    : m_entry(detail::LoadSegmentIndex<asrprofindex>(stored, SizeFromRevision(revision))) {}

CAQRProfIndex::CAQRProfIndex(ByteView stored, int revision)
    : m_entry(detail::LoadSegmentIndex<aqrprofindex>(stored, SizeFromRevision(revision))) {}

}  // namespace Vexmoor
