#pragma once
// An IEnumVARIANT over accessible objects: how a list answers a reader that
// asks for its selection when several rows are selected.

#include <oaidl.h>

#include <vector>

namespace DuiLib {

// Takes over one reference of each object; the enumeration (one reference,
// the caller's) hands out VT_DISPATCH copies of them.
IEnumVARIANT* NewDispatchEnum(std::vector<IDispatch*> objects);

}  // namespace DuiLib
