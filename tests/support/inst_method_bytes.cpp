/*
 * Builds the stored bytes of instrument and tune methods by appending one field after another in
 * the order in which they are stored. Smaller blocks go into larger ones: events into a segment,
 * segments into the mass spectrometer part, and that part, with configuration, run information and
 * inlet, into a method. Revision and form travel down through the calls, since a field that is
 * left out moves the ones behind it. No state is shared; a builder returns a new `Bytes` that its
 * caller appends.
 */
#include "support/inst_method_bytes.h"

#include "support/display_bytes.h"
#include "support/documents.h"

namespace Vexmoor::test {
namespace {

// The revision counts for flat files alone: with `since` 11 and revision 10 a flat method goes
// without the field, while a stream has it.
bool Stores(WORD since, WORD revision, MethodForm form) {
  return form == MethodForm::Stream || revision >= since;
}

template <class T>
Bytes ListBytes(const std::vector<T>& list, const auto& elementBytes) {
  Bytes bytes = Bytes().I32(static_cast<int>(list.size()));
  for (const T& element : list) bytes.Append(elementBytes(element));
  return bytes;
}

Bytes MassListBytes(const std::vector<double>& masses) {
  return ListBytes(masses, [](double mass) { return Bytes().F64(mass); });
}

Bytes ConfigBytes(WORD revision, const StoredMethod& method, MethodForm form) {
  Bytes bytes;
  for (const int inUse : method.extDetInUse) bytes.I32(inUse);
  if (Stores(8, revision, form)) {
    for (const int control : method.controls) bytes.I32(control);
  }
  // The two given texts are numbers 5 and 6 of 19, and the empty ones keep them in that place.
  for (int i = 1; i <= 4; ++i) bytes.String(u"");
  bytes.String(method.lcDescription).String(method.autosampler);
  for (int i = 7; i <= 19; ++i) bytes.String(u"");
  return bytes;
}

Bytes RunInfoBytes() {
  Bytes bytes = Bytes().F64(10).F64(10).F64(1).F64(10).F64(0.05).String(u"");
  return bytes.String(u"").String(u"").String(u"").String(u"");
}

Bytes InletBytes(MethodForm form) {
  Bytes bytes;
  if (form == MethodForm::Flat) {
    bytes.Zeros(80);  // GC
    bytes.F64(10).F64(10).F64(10).F64(5).F64(0).F64(5000).F64(25).F64(60);
    bytes.I16(1).I16(1).I16(1).I16(1).I16(1).Zeros(6).I32(2);
    for (const double time : {0.0, 10.0}) {
      bytes.F64(time).F64(0.2).Zeros(8).I32(4).I32(100).I32(0).I32(0).I32(0);
    }
    bytes.I32(0).I32(0);
    bytes.F64(3.333333).F64(10).Zeros(56);  // autosampler
    bytes.Zeros(12);                        // probe
  }
  return bytes.Zeros(24).F64(3).F64(0.5).F64(250).F64(2.3).I32(1).I32(1).I32(3).I32(0);
}

Bytes SharedParts(WORD revision, const StoredMethod& method, MethodForm form) {
  return ConfigBytes(revision, method, form)
      .Append(RunInfoBytes())
      .Append(InletBytes(form))
      .Append(MSMethodBytes(revision, method, form));
}

}  // namespace

Bytes MethodEventBytes(WORD revision, const StoredMethodEvent& event, MethodForm form) {
  Bytes bytes = Bytes().I32(event.polarity).I32(event.scanMode).I32(event.scanType);
  bytes.I32(event.dependent).I32(1).I32(1).F64(20);
  bytes.I32(event.useSourceCid).I32(event.turboScan).F64(20);
  bytes.I32(event.dependentMode).I32(event.largest).F64(1);
  if (Stores(13, revision, form)) bytes.I32(event.usePreviousList).I32(0);
  bytes.Append(ListBytes(event.reactions, [&](const ReactionFields& reaction) {
    return ReactionBytes(revision, reaction);
  }));
  return bytes.Append(ListBytes(event.ranges, [](const RangeFields& range) {
    return Bytes().F64(range.low).F64(range.high);
  }));
}

Bytes SegmentBytes(WORD revision, const StoredSegment& segment, MethodForm form) {
  Bytes bytes = Bytes().F64(segment.minutes).I32(1).I32(0);
  bytes.Append(ListBytes(segment.events, [&](const StoredMethodEvent& event) {
    return MethodEventBytes(revision, event, form);
  }));
  return bytes.String(segment.tuneMethod);
}

Bytes MSMethodBytes(WORD revision, const StoredMethod& method, MethodForm form) {
  Bytes bytes = Bytes().I32(0).I32(1).I32(0).F64(0).F64(0);
  // A flat method below revision 11 lacks these 16 bytes, and below 9 the isolation width as well;
  // revision 10 has the width but not the fractions.
  if (Stores(11, revision, form)) bytes.I32(0).I32(method.collectFractions).F64(100'000);
  bytes.F64(method.runTime).F64(20).F64(100'000).I32(1).I32(0).F64(0).I32(2).I32(0);
  bytes.F64(35).F64(100'000);
  if (Stores(9, revision, form)) bytes.F64(method.isolationWidth);
  bytes.Append(MassListBytes(method.rejects)).Append(MassListBytes(method.precursors));
  return bytes.Append(ListBytes(method.segments, [&](const StoredSegment& segment) {
    return SegmentBytes(revision, segment, form);
  }));
}

Bytes AuditTrailBytes(WORD revision, const std::vector<std::u16string_view>& comments,
                      MethodForm form) {
  return ListBytes(comments, [&](std::u16string_view comment) {
    Bytes bytes = Bytes().Zeros(108);
    // The long entry has 12 bytes between the zeros and the comment, the short one 4, because the
    // 7 grows to 64 bits behind another field.
    if (Stores(25, revision, form)) return bytes.I32(0).I64(7).String(comment);
    return bytes.I32(7).String(comment);
  });
}

Bytes FlatMethodBytes(WORD revision, const StoredMethod& method) {
  return HeaderBytes(1, revision)
      .Append(SharedParts(revision, method, MethodForm::Flat))
      .Append(RealTimeSpecBytes(revision))
      .Append(RealTimeChroBytes(revision))
      .Append(AuditTrailBytes(revision, method.auditComments));
}

// A stream has neither the header nor the two real-time blocks, and the form must be given to the
// audit trail too, as its default is flat.
Bytes MethodDataBytes(WORD revision, const StoredMethod& method) {
  return SharedParts(revision, method, MethodForm::Stream)
      .Append(AuditTrailBytes(revision, method.auditComments, MethodForm::Stream));
}

Bytes TuneDataBytes(WORD revision, const StoredTuneData& data) {
  Bytes bytes;
  while (bytes.size() < 144) bytes.F64(static_cast<double>(bytes.size()));
  // `Put` overwrites what the loop has filled in, so it has to come after it; the offsets stay 32,
  // 104 and 112.
  bytes.Put(32, data.sheathGasFlow).Put(104, data.tubeAdjust).Put(112, data.dataType);
  // The block stands at 144 bytes here, so source and polarity land at 144 and 148, and the four
  // numbers after them equal their own offsets.
  bytes.I32(data.source).I32(data.polarity).I32(152).I32(156).I32(160).I32(164);
  while (bytes.size() < 216) bytes.F64(static_cast<double>(bytes.size()));
  // These eight bytes move the calibration lines from offset 216 to 224.
  if (revision >= 3) bytes.I32(data.injWaveformFlag).I32(data.agcOn);
  for (int line = 0; line < 13; ++line) bytes.F64(line).F64(line + 0.5);
  bytes.I32(data.voltages);
  for (int i = 0; i < data.voltages; ++i) bytes.F64(100 + i);
  return bytes;
}

Bytes TuneMethodContent(WORD revision, const StoredTuneData& data) {
  Bytes bytes = TuneDataBytes(revision, data);
  for (int word = 0; word < 52; ++word) bytes.I32(word);
  bytes.String(u"first").String(u"second").String(u"third").I32(1).Append(ReactionBytes(revision));
  // One pair of values behind the count 1, then two pairs behind the count 2.
  bytes.I32(1).F64(100).F64(200).I32(2).F64(300).F64(400).F64(500).F64(600);
  return bytes.Append(AuditTrailBytes(revision, {u"tuned"}));
}

}  // namespace Vexmoor::test
