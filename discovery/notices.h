// What a front end should tell the user that no result code carries. The engine
// reports; a front end that cares installs a handler (lorvane-cli prints each
// once on standard error). Handlers run on the thread that met the situation.
#pragma once

namespace unsi {

// An adapter whose socket could not be tied to its interface (SO_BINDTODEVICE is
// refused to unprivileged processes before Linux 5.7) and is bound to the
// adapter's address instead: answers sent by broadcast do not reach it there.
using unicast_only_handler = void (*)(const char* adapter_name, const char* adapter_address);

// Installs the handler (null: none, the default). Returns the one it replaces.
unicast_only_handler set_unicast_only_handler(unicast_only_handler handler);
void report_unicast_only(const char* adapter_name, const char* adapter_address);

}  // namespace unsi
