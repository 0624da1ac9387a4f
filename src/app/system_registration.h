#pragma once
// Ties the shell into Windows: the orvahd:// link scheme in the registry.
// Nothing here changes an access list: the program folder keeps the access
// the installer's folder inherited, so ordinary users cannot add files next
// to the programs an administrator starts.

#include <windows.h>

#include <string_view>

namespace app {

// Every interactive start: the current user's classes
// (HKEY_CURRENT_USER\Software\Classes), which Windows prefers for this user
// and no other account reads, so a copy started from a folder the user can
// write never becomes what other users' links start.
void RegisterUrlProtocolForUser(std::wstring_view display_text);
// Install completion, run elevated by the installer: the machine's classes
// (HKEY_LOCAL_MACHINE\Software\Classes), for every user.
// False when the scheme could not be written.
bool RegisterUrlProtocolForMachine(std::wstring_view display_text);

// Writes, under classes_root\orvahd: the default value display_text,
// "URL Protocol" = the program path, DefaultIcon = "<path>,-0" and
// shell\open\command = "\"<path>\" --ProtocolPlay \"%1\"". Every value is
// tried even after a failed one; true when all four were written.
bool RegisterUrlProtocol(HKEY classes_root, std::wstring_view display_text);

}  // namespace app
