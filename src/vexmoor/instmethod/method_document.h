#pragma once

#include "vexmoor/core/document.h"

namespace Vexmoor::detail {

/// A document whose `Transfer` fills one stream of a compound storage, or follows its header inside
/// a flat file. While it has an error value, it does not save.
class MethodDocument : public CBaseIO {
 protected:
  using CBaseIO::CBaseIO;
  using CBaseIO::OnConvert;

  /// The name of that stream.
  virtual const char16_t* ContentStream() const = 0;

  /// A storage without the stream is an empty document.
  int OnConvert(IStorage* storage, DWORD offset, int readOnly, WORD revision) override;
  int OnSave(IStorage* storage) override;
  int OnSave(int partial) override;

  /// An empty stream in the place of any other of that name. Throws `COleException`.
  static Ref<IStream> ReplaceStream(IStorage& storage, const CString& name);
};

}  // namespace Vexmoor::detail
