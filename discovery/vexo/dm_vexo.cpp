#include "discovery/vexo/dm_vexo.h"

#include "discovery/result_codes.h"
#include "discovery/unsi.h"

namespace unsi_vexo {

dm_vexo::dm_vexo() = default;
dm_vexo::~dm_vexo() = default;

unsi::module_id dm_vexo::id() {
  return unsi::builtin_module_id();
}

unsigned dm_vexo::start_discover(unsi::async_host_interface*, const unsi::ip_address&) {
  return 0;
}

void dm_vexo::stop_discover(unsigned) {}

int dm_vexo::search(unsi::search_callback, void*, const unsi::ip_address&, int) {
  return unsi::result_bind_failed;
}

int dm_vexo::reboot(const unsi::ip_address&, const unsi::network_setting&) {
  return unsi::result_reboot_timeout;
}

int dm_vexo::set_network(const unsi::ip_address&, const unsi::network_setting&) {
  return unsi::result_network_timeout;
}

int dm_vexo::set_time(const unsi::ip_address&, const unsi::time_setting&) {
  return unsi::result_time_timeout;
}

}  // namespace unsi_vexo
