#pragma once
// Addresses of media on the web (http:// and https://), which the engine
// opens itself: filed as link entries, named by the address's last part.

#include <string>
#include <string_view>

// An http:// or https:// address with a host, and no spaces or control
// characters in it.
bool IsWebMediaAddress(std::wstring_view text) noexcept;

// The name a row shows for a web address: its last path part without the
// query or fragment; the host when the path has none.
std::wstring WebAddressName(std::wstring_view address);
