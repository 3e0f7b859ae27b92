#pragma once

#include <array>
#include <cstddef>

#include "vexmoor/core/buffer_info.h"
#include "vexmoor/platform/clock.h"
#include "vexmoor/raw/controller_info.h"
#include "vexmoor/raw/live_record.h"

namespace Vexmoor {

inline constexpr int kMaxControllers = 64;

/// The stored controller table. The fields that end in 32 are read only below revision 64.
struct RawfileInfo {
  struct Controller32 {
    VirtualDeviceType type = VirtualDeviceType::MS;
    std::int32_t index = 0;
    std::int32_t offset = 0;
  };

  std::int32_t hasExpMethod = 0;
  SYSTEMTIME created;  ///< UTC.
  std::int32_t inAcquisition = 0;
  std::uint32_t msDataOffset32 = 0;
  std::int32_t controllerCount = 0;
  std::int32_t nextControllerIndex = 0;
  std::array<Controller32, kMaxControllers> controllers32;
  std::int32_t padding1 = 0;
  std::int64_t msDataOffset = 0;
  std::array<VirtualControllerInfo, kMaxControllers> controllers;
  std::int64_t blobStart = 0;  ///< -1 in a file without a blob.
  std::uint32_t blobSize = 0;
  std::int32_t padding2 = 0;
};
static_assert(sizeof(RawfileInfo) == 1856 && offsetof(RawfileInfo, controllers32) == 36);
static_assert(offsetof(RawfileInfo, msDataOffset) == 808 &&
              offsetof(RawfileInfo, blobStart) == 1840);

/// A raw file's directory: its controllers, and where its packets, method and blob lie. A copy is
/// private. An index outside the 64 entries or the five labels throws `std::invalid_argument`.
class CRawfileInfo : public detail::LiveRecord<RawfileInfo> {
 public:
  enum YesNoMaybe : int { No = 0, Yes = 1, Maybe = 2 };
  static constexpr int kUserLabels = 5;

  /// An empty table that belongs to no file, as a results file keeps one.
  CRawfileInfo() = default;
  /// Shared among this user's tables with the same prefix.
  CRawfileInfo(const CString& prefix, int readOnly);
  CRawfileInfo(const CRawfileInfo& other);
  CRawfileInfo& operator=(const CRawfileInfo& other);
  ~CRawfileInfo() override = default;

  /// Works from now on with the table and the information block of a live run.
  void Attach(std::shared_ptr<RawfileInfo> table, std::shared_ptr<BufferInfo> information,
              detail::Role role);

  /// Marks the table as acquiring and stamps it with the computer and the time. Returns 1.
  /// Throws `std::runtime_error` for a table that belongs to no file.
  int OnCreate();
  /// The same defaults for a table that belongs to no raw file.
  void StampAsNew();

  /// The live record for its creator; for everyone else, the record as of the last refresh.
  RawfileInfo& RawInfo() { return Seen(); }
  const RawfileInfo& RawInfo() const { return Seen(); }

  int HasExpMethod() const { return LoadAcquire(Target().hasExpMethod); }
  void HasExpMethod(int value) { StoreRelease(Target().hasExpMethod, value); }
  /// Stays 1 after the final save for those who have held the file since it was live; the record's
  /// own flag, in `RawInfo`, does not.
  int InAcquisition() const;
  void InAcquisition(int value) { StoreRelease(Target().inAcquisition, value); }
  std::int64_t MSDataOffset() const { return LoadAcquire(Target().msDataOffset); }
  void MSDataOffset(std::int64_t value) { StoreRelease(Target().msDataOffset, value); }
  std::int64_t BlobStart() const { return LoadAcquire(Target().blobStart); }
  void BlobStart(std::int64_t value) { StoreRelease(Target().blobStart, value); }
  DWORD BlobSize() const { return LoadAcquire(Target().blobSize); }
  void BlobSize(DWORD value) { StoreRelease(Target().blobSize, value); }

  /// Never more than the table holds.
  int NumberOfVirtualControllers() const;
  void NumberOfVirtualControllers(int count) { StoreRelease(Target().controllerCount, count); }
  int NumberOfVirtualControllersOfType(VirtualDeviceType type) const;

  VirtualControllerInfo& operator[](int index);
  const VirtualControllerInfo& operator[](int index) const;
  void VirtualControllerData(int index, const VirtualControllerInfo& info) {
    (*this)[index] = info;
  }
  /// Stores the entry, then counts it.
  void AddControllerInfo(const VirtualControllerInfo& info, int index);
  /// Hands out each index once.
  int GetNextAvailableControllerIndex();

  CString UserLabel(int index) const;
  void UserLabel(const CString& text, int index);

  /// Whether both tables describe one acquisition; `Maybe` when neither names its computer.
  YesNoMaybe operator==(const CRawfileInfo& other) const;

 private:
  void Transfer(Archive& ar) override;
  void CreateBuffer(const CString& prefix, const CString& tag);

  std::shared_ptr<BufferInfo> m_information;
  std::array<CString, kUserLabels> m_userLabels;
  CString m_computerName;
};

}  // namespace Vexmoor
