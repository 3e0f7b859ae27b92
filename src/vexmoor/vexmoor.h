// Everything that a client of the Vexmoor file library needs.
#pragma once

// platform
#include "vexmoor/platform/clock.h"
#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/error.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/platform/string_array.h"
#include "vexmoor/platform/types.h"
#include "vexmoor/platform/user.h"

// resources

// core

// scanevent

// packets

// scan

// instmethod

// raw

// procmethod

// results

// controls
