#pragma once
// A strict XML 1.0 reader that owes nothing to the program's own: the
// system's XML DOM (MSXML; under Wine its own, on libxml2). Reads a file as
// another program would, and says why it refuses one.

#include <string>

namespace testlib {

// True when the file is well-formed XML 1.0; otherwise false, with the
// reader's reason in *reason.
bool ReadsAsStrictXml(const std::wstring& path, std::wstring* reason);

}  // namespace testlib
