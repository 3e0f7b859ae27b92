// The contents of compound files as plain values.
#pragma once

#include <map>
#include <string>

#include "support/bytes.h"
#include "vexmoor/platform/storage.h"

namespace Vexmoor::test {

inline constexpr DWORD kReadExclusive = STGM_READ | STGM_SHARE_EXCLUSIVE;
inline constexpr DWORD kWriteExclusive = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

/// Streams by their paths, such as "Method/Data". Storages are implied.
using StreamMap = std::map<std::string, Bytes>;

// All of these throw `COleException`.

/// Adds or replaces the streams.
void PutStreams(IStorage& storage, const StreamMap& streams);
/// The streams at every depth.
StreamMap StreamsOf(IStorage& storage);
StreamMap StreamsOfFile(const CString& path);

Ref<IStorage> StorageWith(const StreamMap& streams = {});
/// Returns `path`.
CString MakeCompoundFile(const CString& path, const StreamMap& streams);

}  // namespace Vexmoor::test
