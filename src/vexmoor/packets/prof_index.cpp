/*
 * Both constructors end in `LoadSegmentIndex`, which copies the record out of the bytes.
 */
#include "vexmoor/packets/prof_index.h"

#include "vexmoor/packets/packet_source.h"

namespace Vexmoor {

CProfIndex::CProfIndex(ByteView stored, int revision)
    : m_record(detail::LoadSegmentIndex<profindex>(stored, SizeFromRevision(revision))) {}

// The temporary bytes last until the delegated constructor has copied them.
CProfIndex::CProfIndex(const File* file, std::int64_t position, int revision)
    : CProfIndex(PacketSource{.file = file}.Fetch(position, SizeFromRevision(revision)).View(),
                 revision) {}

}  // namespace Vexmoor
