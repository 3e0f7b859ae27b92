// The streams in which a device describes itself and its blocks.
#pragma once

#include "vexmoor/raw/streams/generic_data.h"
#include "vexmoor/raw/streams/inst_id.h"
#include "vexmoor/raw/streams/record_stream.h"

namespace Vexmoor {

class CInstIDFileMap : public SingleRecordStream<CInstID> {
 public:
  CInstIDFileMap(const CString& mapPrefix, int readOnly)
      : SingleRecordStream(mapPrefix, u"INSTID", readOnly) {}

  /// What a reader changes here lasts until the writer stores another identification.
  CInstID& InstID() { return Held(); }
  const CInstID& InstID() const { return Held(); }
  int WriteInstIDData(const CInstID* id) { return Replace(id); }
};

/// The header of a block stream. A header that was written is held from the next refresh on.
class GenericHeaderStream : public SingleRecordStream<CGenericDataHeader> {
 public:
  int NumFields() const { return Held().NumFields(); }
  void NumFields(int count) { Held().NumFields(count); }
  CGenericDataItem& Field(int index) { return Held()[index]; }
  const CGenericDataItem& Field(int index) const { return Held()[index]; }

  /// The `BlockSize` of the stream that this header describes.
  int CalcBufferSize() const { return Held().CalcBufferSize(); }

 protected:
  using SingleRecordStream::SingleRecordStream;
};

class CStatusLogHeaderFileMap : public GenericHeaderStream {
 public:
  CStatusLogHeaderFileMap(const CString& mapPrefix, int readOnly)
      : GenericHeaderStream(mapPrefix, u"STATUSLOGHEADER", readOnly) {}

  CGenericDataHeader& StatusLogHeader() { return Held(); }
  const CGenericDataHeader& StatusLogHeader() const { return Held(); }
  int WriteStatusLogHeader(const CGenericDataHeader* header) { return OnAdd(header); }

  /// The status log's `BlockSize`: the items and the time before them.
  int CalcBufferSize() const { return BlockSizeFor(Held()); }
  static int BlockSizeFor(const CGenericDataHeader& header) {
    constexpr int kTimeBytes = sizeof(float);
    return std::min(header.CalcBufferSize(), INT32_MAX - kTimeBytes) + kTimeBytes;
  }
};

class CTrailerHeaderFileMap : public GenericHeaderStream {
 public:
  CTrailerHeaderFileMap(const CString& mapPrefix, int readOnly)
      : GenericHeaderStream(mapPrefix, u"TRAILERHEADER", readOnly) {}

  CGenericDataHeader& TrailerExtraHeader() { return Held(); }
  const CGenericDataHeader& TrailerExtraHeader() const { return Held(); }
  int WriteTrailerHeader(const CGenericDataHeader* header) { return OnAdd(header); }
};

class CTuneDataHeaderFileMap : public GenericHeaderStream {
 public:
  CTuneDataHeaderFileMap(const CString& mapPrefix, int readOnly)
      : GenericHeaderStream(mapPrefix, u"TUNEDATAHEADER", readOnly) {}

  CGenericDataHeader& TuneDataHeader() { return Held(); }
  const CGenericDataHeader& TuneDataHeader() const { return Held(); }
  int WriteTuneDataHeader(const CGenericDataHeader* header) { return OnAdd(header); }
};

}  // namespace Vexmoor
