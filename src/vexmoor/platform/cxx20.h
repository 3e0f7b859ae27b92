// Stops a client that compiles without C++20 at the library's first line, with one line that says
// why, rather than deep inside a header. Every header that includes no other of the library's
// includes this one first, so that it is the first of the library that a compiler reads.
#pragma once

#if __cplusplus < 202002L
#error "The Vexmoor library needs C++20: compile with -std=c++20 or later."
// The compiler would go on past the line above; a missing header ends the compilation there.
#include <vexmoor-needs-cxx20>
#endif
