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

  /// The index that a new controller of `type` would get now. Throws `CFileException` when the run
  /// has no place for one.
  int NextIndexFor(VirtualDeviceType type);
  /// Within a write: enters a controller, whose private `header` becomes the run's, and returns its
  /// index. Throws likewise.
  int Register(CRunHeader& header);

  /// A device brackets every write with these. `BeginWrite` returns false, and needs no `EndWrite`,
  /// once the run is closing; `EndWrite` does when it has closed without waiting for this write.
  bool BeginWrite();
  bool EndWrite();
  /// Ends the acquisition: refuses further writes and waits, though not for ever, for those under
  /// way. Returns false when packets may yet land in the file, since their writer is held up.
  bool Close();
  bool IsClosed() const;
  /// Closed, or its document has died. Readers take the counts that they then find as final.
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
