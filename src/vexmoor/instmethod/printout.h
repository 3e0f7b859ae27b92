// An instrument method as plain text. Lines end in CR LF, and numbers and dates look the same in
// every locale.
#pragma once

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

class CInstfile;
class CMSScanEvent;
class CMSSegment;

/// Makes `text` the printout of `method` and returns its number of lines; line ends within the
/// method's own texts do not count. It shows the segments of `NonVMPX`, whatever the method's type.
int TranslateExpMethod(const CInstfile& method, CString& text);

/// The printout's text for one scan event, with its line end. A dependent event names
/// `masterEvent`, an index from 0, as the source of its ions. `lineCount` may be null.
CString GetScanEventStr(const CMSScanEvent& event, int masterEvent, int* lineCount);

/// The index of the scan event from whose ions the dependent event at index `event` chooses: -1
/// when that event cannot serve, and `event` itself when it is not dependent or none comes before
/// it. An index outside the segment throws `std::invalid_argument`.
int GetMasterScanEvtNum(const CMSSegment& segment, int event);

/// The decimals of the pump's flow rates.
int GetLCFlowRatePrecision();

}  // namespace Vexmoor
