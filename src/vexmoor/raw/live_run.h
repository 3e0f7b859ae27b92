#pragma once

#include <cstdint>
#include <memory>

#include "vexmoor/platform/file.h"
#include "vexmoor/platform/shared_memory.h"
#include "vexmoor/raw/rawfile_info.h"
#include "vexmoor/raw/run_header.h"

namespace Vexmoor::detail {

/// A hold on what the processes of one acquisition share: the controller table, every run header,
/// and where the packets begin.
///
/// It is one block that the writing document makes and keeps, so that a controller's records
/// outlive its device writer, in whichever process that was. A finished file has no such block.
class LiveRun : public std::enable_shared_from_this<LiveRun> {
 public:
  /// Starts the acquisition into `file`. Throws `CFileException`.
  static std::shared_ptr<LiveRun> Begin(std::shared_ptr<File> file);
  /// Joins the acquisition into `file`, for writing if the file is open for that; null when nobody
  /// holds one. Throws `CFileException`.
  static std::shared_ptr<LiveRun> Join(std::shared_ptr<File> file);

  LiveRun(std::shared_ptr<File> file, SharedMemory memory);

  /// The file as it was opened, even if another has taken its name since.
  const std::shared_ptr<File>& RawFile() const { return m_file; }
  bool IsWritable() const { return m_memory.IsWritable() && m_file->IsWritable(); }

  /// These make the record a view of this run's.
  void Share(CRawfileInfo& table, Role role);
  void Share(CRunHeader& header, int controller, Role role);

  /// A device brackets every write with these. `BeginWrite` returns false, and needs no `EndWrite`,
  /// once the run is closing.
  bool BeginWrite();
  void EndWrite();
  /// Ends the acquisition: refuses further writes and waits for those under way, so that every
  /// write that succeeded is counted and none lands in the blocks of the final save.
  void Close();
  bool IsClosed() const;
  /// Closed, or its document has died. Counts that are read after this is true are final.
  bool IsOver() const { return IsClosed() || !m_memory.IsCreatorAlive(); }

  /// Where the MS packets begin. It follows the end of the leading records until the first packet
  /// fixes it, and stays even when the final save moves the packets into another file.
  std::int64_t PacketBase() const;
  bool IsPacketBaseFixed() const;
  std::int64_t FixPacketBase();
  /// Returns false, and changes nothing, once the base is fixed.
  bool MovePacketBase(std::int64_t offset);

 private:
  struct Block;

  Block& Shared() const;

  std::shared_ptr<File> m_file;
  SharedMemory m_memory;
};

}  // namespace Vexmoor::detail
