#include "discovery/host.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "discovery/search_time.h"
#include "discovery/unsi.h"

namespace unsi {

std::int64_t system_clock_seconds() {
  return search_clock_seconds();
}

std::shared_ptr<dm> builtin_module() {
  return instance()->find_module(builtin_module_id());
}

namespace {

// The host whose event this thread is reporting, if any: a stop from inside an
// event would join the very thread it runs on.
thread_local const host_impl* reporting_host = nullptr;

// Marks this thread as reporting for one host and puts the previous value back on exit, also when
// a handler throws, so nested reports unwind in order.
class reporting_scope {
 public:
  explicit reporting_scope(const host_impl* host) : saved_(reporting_host) {
    reporting_host = host;
  }
  ~reporting_scope() { reporting_host = saved_; }
  reporting_scope(const reporting_scope&) = delete;
  reporting_scope& operator=(const reporting_scope&) = delete;

 private:
  const host_impl* saved_;
};

}  // namespace

// Leaves out last_seen and nic_address: they tell when and through which adapter a camera was
// heard, not what it is.
bool same_device(const device_info& a, const device_info& b) {
  for (int i = 0; i < 5; ++i) {
    if (a.dns[i] != b.dns[i] || a.ipv6_dns[i] != b.ipv6_dns[i]) {
      return false;
    }
  }
  return same_address(a.address, b.address) && a.http_port == b.http_port && a.model == b.model &&
         a.serial == b.serial && a.software_version == b.software_version &&
         a.channel == b.channel && a.slot == b.slot && a.rack == b.rack &&
         a.rack_serial == b.rack_serial && std::memcmp(a.mac, b.mac, 6) == 0 &&
         same_address(a.gateway, b.gateway) && same_address(a.subnet_mask, b.subnet_mask) &&
         a.dhcp == b.dhcp && a.dns_auto == b.dns_auto && a.ipv6_present == b.ipv6_present &&
         a.ipv6_enabled == b.ipv6_enabled && same_address(a.ipv6_address, b.ipv6_address) &&
         a.ipv6_prefix_length == b.ipv6_prefix_length &&
         same_address(a.ipv6_gateway, b.ipv6_gateway) &&
         a.ipv6_auto_address == b.ipv6_auto_address && a.ipv6_dns_auto == b.ipv6_dns_auto &&
         a.module == b.module;
}

// --- host_impl -----------------------------------------------------------------

host_impl::host_impl(async_discover_host* application, clock_function clock, module_source source)
    : application_(application), clock_(std::move(clock)), source_(std::move(source)) {}

host_impl::~host_impl() {
  // A search left running would report into a host that is gone.
  if (state_ == host_running) {
    stop();
  }
}

// Packs the MAC into one number, first byte highest: 00:11:22:33:44:55 becomes 0x001122334455.
host_impl::mac_key host_impl::key_of(const device_info& info) {
  mac_key key = 0;
  for (int i = 0; i < 6; ++i) {
    key = key << 8 | info.mac[i];
  }
  return key;
}

int host_impl::start(const ip_address& nic) {
  stopping_ = false;
  module_ = source_ ? source_() : nullptr;
  // Running before the module starts: its first report can come before start_discover
  // returns, and a stop from inside that report must be refused like any other.
  state_ = host_running;
  // Without a module, or when the search cannot start, the id is 0; start still returns 0.
  search_id_ = module_ ? module_->start_discover(this, nic) : 0;
  return 0;
}

bool host_impl::reporting_here() const {
  return reporting_host == this;
}

int host_impl::stop() {
  if (reporting_here()) {
    return stop_refused;
  }
  // From here on no new event reaches the application; one in progress ends first.
  stopping_ = true;
  if (module_) {
    module_->stop_discover(search_id_);
  }
  // Locked only after stop_discover: that call joins the reporting thread, which may itself be
  // waiting for lock_ in on_found.
  std::lock_guard<std::recursive_mutex> guard(lock_);
  map_.clear();
  gone_nics_.clear();
  state_ = host_stopped;
  return 0;
}

void host_impl::on_found(const device_info& info) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (stopping_) {
    return;
  }
  const reporting_scope reporting(this);
  const mac_key key = key_of(info);
  const auto found = map_.find(key);
  if (found == map_.end()) {
    map_.emplace(key, stored_device(info, arrivals_++));
    application_->on_found(info);
    application_->on_changed();
    return;
  }
  stored_device& stored = found->second;
  // An unchanged reply normally just renews the time. With a camera stored under adapter A and
  // also heard through B, replies through B leave the stored adapter alone; once A has closed, the
  // next one through B replaces the record and is reported as an update.
  if (stored.same_content(info) &&
      (gone_nics_.empty() || nic_of(stored.nic_address()) == nic_of(info.nic_address) ||
       gone_nics_.count(nic_of(stored.nic_address())) == 0)) {
    stored.set_last_seen(info.last_seen);
    return;
  }
  stored.assign(info);
  application_->on_updated(info);
  application_->on_changed();
}

void host_impl::on_expire(std::int64_t seconds) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  const reporting_scope reporting(this);
  const std::int64_t now = clock_();
  // The limit is exclusive: with seconds 30 and a camera last heard at 100, it stays at 130 and is
  // lost at 131. stopping_ is tested each round so that a stop from another thread ends the pass
  // early.
  for (auto it = map_.begin(); it != map_.end() && !stopping_;) {
    if (now - it->second.last_seen() > seconds) {
      // Forgotten before it is reported: a lost handler that throws ends only its own
      // report, and the camera is not reported lost a second time.
      device_info lost;
      it->second.unpack(lost);
      it = map_.erase(it);
      application_->on_lost(lost);
      application_->on_changed();
    } else {
      ++it;
    }
  }
}

host_impl::nic_key host_impl::nic_of(const ip_address& address) {
  nic_key key{};
  std::memcpy(key.data(), address.bytes, 4);
  return key;
}

void host_impl::on_adapter_closed(const ip_address& nic) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  // Records heard through this adapter stay; the mark only lets on_found move them to another one.
  gone_nics_.insert(nic_of(nic));
}

void host_impl::on_adapter_opened(const ip_address& nic) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  gone_nics_.erase(nic_of(nic));
}

bool host_impl::counters(search_counters& out) const {
  out = search_counters{};
  // The state is tested too because stop() keeps module_ and the old search_id_.
  if (state_ != host_running || !module_) {
    return false;
  }
  return module_->discover_counters(search_id_, out);
}

std::vector<device_info> host_impl::devices() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  // Sorts pointers by arrival number and unpacks afterwards, so no record is moved; the pointers
  // are good only while lock_ is held.
  std::vector<const stored_device*> in_order;
  in_order.reserve(map_.size());
  for (const auto& [key, stored] : map_) {
    in_order.push_back(&stored);
  }
  std::sort(in_order.begin(), in_order.end(),
            [](const stored_device* a, const stored_device* b) { return a->order() < b->order(); });
  std::vector<device_info> out(in_order.size());
  for (std::size_t i = 0; i < in_order.size(); ++i) {
    in_order[i]->unpack(out[i]);
  }
  return out;
}

// --- async_discover_host -----------------------------------------------------------

async_discover_host::async_discover_host(clock_function clock, module_source source)
    : impl_(new host_impl(this, std::move(clock), std::move(source))) {}

async_discover_host::~async_discover_host() {
  delete impl_;
}

void async_discover_host::on_found(const device_info&) {}
void async_discover_host::on_lost(const device_info&) {}
void async_discover_host::on_updated(const device_info&) {}
void async_discover_host::on_changed() {}

}  // namespace unsi
