// Everything that a client of the Vexmoor file library needs.
#pragma once

// platform
#include "vexmoor/platform/clock.h"
#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/error.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/platform/file_mapping.h"
#include "vexmoor/platform/format.h"
#include "vexmoor/platform/list_control.h"
#include "vexmoor/platform/position.h"
#include "vexmoor/platform/settings.h"
#include "vexmoor/platform/storage.h"
#include "vexmoor/platform/string_array.h"
#include "vexmoor/platform/string_map.h"
#include "vexmoor/platform/types.h"
#include "vexmoor/platform/user.h"
#include "vexmoor/platform/variant.h"

// resources
#include "vexmoor/resources/strings.h"
#include "vexmoor/resources/version.h"

// core
#include "vexmoor/core/archive.h"
#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/buffer_info.h"
#include "vexmoor/core/csv.h"
#include "vexmoor/core/document.h"
#include "vexmoor/core/error_value.h"
#include "vexmoor/core/file_map.h"
#include "vexmoor/core/file_names.h"
#include "vexmoor/core/file_pointer.h"
#include "vexmoor/core/header.h"
#include "vexmoor/core/header_file.h"
#include "vexmoor/core/map_file_window.h"
#include "vexmoor/core/method_storage.h"
#include "vexmoor/core/module.h"
#include "vexmoor/core/qdra_array.h"
#include "vexmoor/core/read_write.h"
#include "vexmoor/core/record.h"
#include "vexmoor/core/shared_record.h"
#include "vexmoor/core/shared_stream.h"
#include "vexmoor/core/storage_tools.h"
#include "vexmoor/core/string_format.h"

// scanevent
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/filter_struct.h"
#include "vexmoor/scanevent/mass_range.h"
#include "vexmoor/scanevent/merge_sort.h"
#include "vexmoor/scanevent/mi_pair.h"
#include "vexmoor/scanevent/parse_state.h"
#include "vexmoor/scanevent/reaction.h"
#include "vexmoor/scanevent/scan_enums.h"
#include "vexmoor/scanevent/scan_event.h"
#include "vexmoor/scanevent/scan_event_list.h"
#include "vexmoor/scanevent/scan_event_source.h"

// packets
#include "vexmoor/packets/data_peak.h"
#include "vexmoor/packets/device_type.h"
#include "vexmoor/packets/extra_scan_info.h"
#include "vexmoor/packets/packet_type.h"
#include "vexmoor/packets/prof_index.h"
#include "vexmoor/packets/scan_index.h"

// scan
#include "vexmoor/scan/ftms/centroider.h"
#include "vexmoor/scan/ftms/charge_detector.h"
#include "vexmoor/scan/ftms/fft.h"
#include "vexmoor/scan/ftms/frequency.h"
#include "vexmoor/scan/raw_chro.h"
#include "vexmoor/scan/trace_types.h"

// instmethod

// raw
#include "vexmoor/raw/as_info.h"
#include "vexmoor/raw/controller_info.h"
#include "vexmoor/raw/rawfile_info.h"
#include "vexmoor/raw/run_header.h"
#include "vexmoor/raw/seq_row.h"
#include "vexmoor/raw/streams/block_streams.h"
#include "vexmoor/raw/streams/error_log.h"
#include "vexmoor/raw/streams/generic_data.h"
#include "vexmoor/raw/streams/header_streams.h"
#include "vexmoor/raw/streams/inst_id.h"
#include "vexmoor/raw/streams/old_logs.h"
#include "vexmoor/raw/streams/scan_event_streams.h"
#include "vexmoor/raw/streams/scan_header.h"
#include "vexmoor/raw/streams/scan_index_record.h"
#include "vexmoor/raw/streams/unique_scan_events.h"

// procmethod
#include "vexmoor/procmethod/calibration/average_rf.h"
#include "vexmoor/procmethod/calibration/ion_ratio_table.h"
#include "vexmoor/procmethod/calibration/loess.h"
#include "vexmoor/procmethod/calibration/regression.h"
#include "vexmoor/procmethod/calibration/replicate_table.h"
#include "vexmoor/procmethod/calibration/spline.h"
#include "vexmoor/procmethod/component/component.h"
#include "vexmoor/procmethod/detection/peak_detection.h"
#include "vexmoor/procmethod/detection/pelkor_event_definitions.h"
#include "vexmoor/procmethod/options/constraints.h"
#include "vexmoor/procmethod/options/library_search_options.h"
#include "vexmoor/procmethod/options/options.h"
#include "vexmoor/procmethod/options/peak_options.h"
#include "vexmoor/procmethod/options/peak_purity.h"
#include "vexmoor/procmethod/options/program.h"
#include "vexmoor/procmethod/options/report.h"
#include "vexmoor/procmethod/options/spec_enhance_options.h"
#include "vexmoor/procmethod/options/standard_report.h"
#include "vexmoor/procmethod/peak/peak.h"
#include "vexmoor/procmethod/process_log.h"
#include "vexmoor/procmethod/recovery.h"

// results

// controls
