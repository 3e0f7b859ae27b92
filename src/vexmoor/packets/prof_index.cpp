#include "vexmoor/packets/prof_index.h"

#include <algorithm>

#include "vexmoor/platform/exception.h"

namespace Vexmoor {

CProfIndex::CProfIndex(ByteView stored, int revision) {
  std::ranges::copy(Slice(stored, 0, SizeFromRevision(revision)), MutableBytesOf(m_record).data());
  if (revision < 64) m_record.dataPos = m_record.dataPos32;
}

}  // namespace Vexmoor
