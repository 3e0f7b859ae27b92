/*
 * Transfers a structure as one block since revision 43 and item by item before it, where the order
 * of the calls is the stored order.
 */
#include "vexmoor/procmethod/peak/structure_data.h"

namespace Vexmoor {

void CStructureData::Transfer(Archive& ar) {
  if (ar.Since(43)) return ar.Block(m_block);

  // The same items without padding, and with shorter tables.
  constexpr std::size_t kOldEntries = 200;
  const auto table = [&ar](auto& entries) {
    // For `table1` this is 200 * 4 = 800 bytes, for `table9` 200 * 6 = 1200.
    ar.Bytes(MutableBytesOf(entries).first(kOldEntries * sizeof entries[0]));
  };
  // Older archives leave entries 200 to 253 unfilled, so they are zeroed first.
  m_block = {};
  table(m_block.table1);
  table(m_block.table2);
  ar.Value(m_block.count1);
  ar.Value(m_block.count2);
  table(m_block.table3);
  table(m_block.table4);
  table(m_block.table5);
  ar.Value(m_block.count3);
  table(m_block.table6);
  table(m_block.table7);
  ar.Value(m_block.count4);
  ar.Value(m_block.count5);
  table(m_block.table8);
  table(m_block.table9);
}

}  // namespace Vexmoor
