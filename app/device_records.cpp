#include "app/device_records.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "app/text_utils.h"
#include "res/strings/string_ids.h"

namespace {

// The framework terminates its texts, but the copy never reads past the field.
template <std::size_t N>
std::string text_of(const char (&field)[N]) {
  // A field filled to the last byte has no terminator; strnlen then stops at N.
  return std::string(field, ::strnlen(field, N));
}

const unsi_address& no_address() {
  static const unsi_address none{};
  return none;
}

}  // namespace

CDeviceEntry::CDeviceEntry(const unsi_device& device) {
  std::memcpy(mac_, device.mac, sizeof mac_);
  address_ = device.address;
  http_port_ = device.http_port;
  nic_address_ = device.nic_address;
  model_ = text_of(device.model);
  serial_ = text_of(device.serial);
  version_ = text_of(device.software_version);
  subnet_mask_ = device.subnet_mask;
  gateway_ = device.gateway;
  primary_dns_ = text_of(device.dns[0]);
  secondary_dns_ = text_of(device.dns[1]);
  dhcp_ = device.dhcp;
  dns_auto_ = device.dns_auto;
  ipv6_enabled_ = device.ipv6_enabled;
  ipv6_present_ = device.ipv6_present;
  // Without the block, ipv6_ stays null and the two IPv6 automatic flags stay 0, whatever the
  // device structure holds there.
  if (ipv6_present_ != 0) {
    ipv6_ = std::make_unique<IPv6Block>();
    ipv6_->address = device.ipv6_address;
    ipv6_->prefix_length = device.ipv6_prefix_length;
    ipv6_->gateway = device.ipv6_gateway;
    ipv6_->primary_dns = text_of(device.ipv6_dns[0]);
    ipv6_->secondary_dns = text_of(device.ipv6_dns[1]);
    ipv6_auto_address_ = device.ipv6_auto_address;
    ipv6_dns_auto_ = device.ipv6_dns_auto;
  }
}

// Written out because unique_ptr cannot be copied: the IPv6 block is cloned, so no two entries
// share one. A new field must be added here and in the assignment below.
CDeviceEntry::CDeviceEntry(const CDeviceEntry& other)
    : http_port_(other.http_port_),
      dhcp_(other.dhcp_),
      ipv6_auto_address_(other.ipv6_auto_address_),
      dns_auto_(other.dns_auto_),
      ipv6_dns_auto_(other.ipv6_dns_auto_),
      ipv6_enabled_(other.ipv6_enabled_),
      ipv6_present_(other.ipv6_present_),
      address_(other.address_),
      nic_address_(other.nic_address_),
      subnet_mask_(other.subnet_mask_),
      gateway_(other.gateway_),
      model_(other.model_),
      serial_(other.serial_),
      version_(other.version_),
      primary_dns_(other.primary_dns_),
      secondary_dns_(other.secondary_dns_),
      ipv6_(other.ipv6_ ? std::make_unique<IPv6Block>(*other.ipv6_) : nullptr) {
  std::memcpy(mac_, other.mac_, sizeof mac_);
}

CDeviceEntry& CDeviceEntry::operator=(const CDeviceEntry& other) {
  if (this != &other) {
    // All allocation happens in this copy; the steps after it cannot throw, so a failure leaves
    // the target unchanged.
    CDeviceEntry copy(other);
    std::memcpy(mac_, copy.mac_, sizeof mac_);
    http_port_ = copy.http_port_;
    dhcp_ = copy.dhcp_;
    ipv6_auto_address_ = copy.ipv6_auto_address_;
    dns_auto_ = copy.dns_auto_;
    ipv6_dns_auto_ = copy.ipv6_dns_auto_;
    ipv6_enabled_ = copy.ipv6_enabled_;
    ipv6_present_ = copy.ipv6_present_;
    address_ = copy.address_;
    nic_address_ = copy.nic_address_;
    subnet_mask_ = copy.subnet_mask_;
    gateway_ = copy.gateway_;
    model_ = std::move(copy.model_);
    serial_ = std::move(copy.serial_);
    version_ = std::move(copy.version_);
    primary_dns_ = std::move(copy.primary_dns_);
    secondary_dns_ = std::move(copy.secondary_dns_);
    ipv6_ = std::move(copy.ipv6_);
  }
  return *this;
}

// The reference points into this entry or at a shared zero address, so it must not be kept longer
// than the entry.
const unsi_address& CDeviceEntry::GetIPv6Address() const {
  return ipv6_ ? ipv6_->address : no_address();
}

const unsi_address& CDeviceEntry::GetIPv6Gateway() const {
  return ipv6_ ? ipv6_->gateway : no_address();
}

const std::string& CDeviceEntry::GetIPv6PrimaryDns() const {
  return ipv6_ ? ipv6_->primary_dns : EmptyText();
}

const std::string& CDeviceEntry::GetIPv6SecondaryDns() const {
  return ipv6_ ? ipv6_->secondary_dns : EmptyText();
}

// The copy shares the entry and the pool pointers but clones the rare block, so setting a text in
// one row leaves the other alone.
CKPXDeviceDetail::CKPXDeviceDetail(const CKPXDeviceDetail& other)
    : mac_text_(other.mac_text_),
      address_text_(other.address_text_),
      http_port_text_(other.http_port_text_),
      nic_address_text_(other.nic_address_text_),
      source_(other.source_),
      rare_(other.rare_ ? std::make_unique<RareTexts>(*other.rare_) : nullptr),
      dhcp_(other.dhcp_),
      ipv6_auto_address_(other.ipv6_auto_address_),
      dhcp_text_(other.dhcp_text_),
      own_(other.own_) {}

CKPXDeviceDetail& CKPXDeviceDetail::operator=(const CKPXDeviceDetail& other) {
  if (this != &other) {
    CKPXDeviceDetail copy(other);
    mac_text_ = std::move(copy.mac_text_);
    address_text_ = std::move(copy.address_text_);
    http_port_text_ = copy.http_port_text_;
    nic_address_text_ = copy.nic_address_text_;
    source_ = std::move(copy.source_);
    rare_ = std::move(copy.rare_);
    dhcp_ = copy.dhcp_;
    ipv6_auto_address_ = copy.ipv6_auto_address_;
    dhcp_text_ = copy.dhcp_text_;
    own_ = copy.own_;
  }
  return *this;
}

namespace {

// The table's two DHCP/Fixed texts, loaded once; every row points at one of them.
const std::string& dhcp_table_text() {
  static const std::string text = DhcpFixedText(1);
  return text;
}

const std::string& fixed_table_text() {
  static const std::string text = DhcpFixedText(0);
  return text;
}

}  // namespace

const std::string& CKPXDeviceDetail::GetDhcpText() const {
  switch (dhcp_text_) {
    case DhcpText::kDhcp:
      return dhcp_table_text();
    case DhcpText::kFixed:
      return fixed_table_text();
    case DhcpText::kOwn:
      return rare_->dhcp_text;
    case DhcpText::kEmpty:
      break;
  }
  return EmptyText();
}

void CKPXDeviceDetail::SetDhcpText(std::string text) {
  if (text.empty()) {
    dhcp_text_ = DhcpText::kEmpty;
  } else if (text == dhcp_table_text()) {
    dhcp_text_ = DhcpText::kDhcp;
  } else if (text == fixed_table_text()) {
    dhcp_text_ = DhcpText::kFixed;
  } else {
    // The block comes first: if making it throws, dhcp_text_ does not yet promise a text in it.
    Rare().dhcp_text = std::move(text);
    dhcp_text_ = DhcpText::kOwn;
  }
}

const std::string& CKPXDeviceDetail::GetHttpPortText() const {
  if (own_ & kOwnPort)
    return rare_->http_port_text;
  return http_port_text_ ? *http_port_text_ : EmptyText();
}

const std::string& CKPXDeviceDetail::GetNicAddressText() const {
  if (own_ & kOwnNic)
    return rare_->nic_address_text;
  return nic_address_text_ ? *nic_address_text_ : EmptyText();
}

void CKPXDeviceDetail::SetHttpPortText(std::string text) {
  // Null means the pool is full, and the row keeps its own text. Otherwise the bit must be
  // cleared, or the getter would go on returning an older text from rare_. With own_ at 9,
  // clearing kOwnPort (8) leaves 1, so a model set by hand stays.
  http_port_text_ = SharedText(text);
  if (http_port_text_) {
    own_ &= static_cast<std::uint8_t>(~kOwnPort);
  } else {
    Rare().http_port_text = std::move(text);
    own_ |= kOwnPort;
  }
}

void CKPXDeviceDetail::SetNicAddressText(std::string text) {
  nic_address_text_ = SharedText(text);
  if (nic_address_text_) {
    own_ &= static_cast<std::uint8_t>(~kOwnNic);
  } else {
    Rare().nic_address_text = std::move(text);
    own_ |= kOwnNic;
  }
}

const std::string& CKPXDeviceDetail::GetModel() const {
  if (own_ & kOwnModel)
    return rare_->model;
  return source_ ? source_->GetModel() : EmptyText();
}

const std::string& CKPXDeviceDetail::GetSerial() const {
  if (own_ & kOwnSerial)
    return rare_->serial;
  return source_ ? source_->GetSerial() : EmptyText();
}

const std::string& CKPXDeviceDetail::GetVersion() const {
  if (own_ & kOwnVersion)
    return rare_->version;
  return source_ ? source_->GetVersion() : EmptyText();
}

void CKPXDeviceDetail::SetModel(std::string text) {
  Rare().model = std::move(text);
  own_ |= kOwnModel;
}

void CKPXDeviceDetail::SetSerial(std::string text) {
  Rare().serial = std::move(text);
  own_ |= kOwnSerial;
}

void CKPXDeviceDetail::SetVersion(std::string text) {
  Rare().version = std::move(text);
  own_ |= kOwnVersion;
}

CKPXDeviceDetail::RareTexts& CKPXDeviceDetail::Rare() {
  if (!rare_)
    rare_ = std::make_unique<RareTexts>();
  return *rare_;
}

const std::string& CKPXDeviceDetail::GetIPv6AddressText() const {
  return rare_ ? rare_->ipv6_address_text : EmptyText();
}

const std::string& CKPXDeviceDetail::GetIPv6DhcpText() const {
  return rare_ ? rare_->ipv6_dhcp_text : EmptyText();
}

const std::string& CKPXDeviceDetail::GetExtraText(int index) const {
  return rare_ ? rare_->extra[index] : EmptyText();
}

std::string CDeviceEntry::GetMacText() const {
  return MakeMacText(mac_, '-');
}

const std::string* SharedText(const std::string& text) {
  constexpr std::size_t kLimit = 4096;
  static std::mutex mutex;
  // Allocated and never deleted, so the texts stay valid even while static objects are destroyed
  // at exit.
  static std::unordered_set<std::string>* pool = new std::unordered_set<std::string>();
  std::lock_guard lock(mutex);
  const auto found = pool->find(text);
  if (found != pool->end())
    return &*found;
  // A full pool still serves the texts it holds; only new ones get null.
  if (pool->size() >= kLimit)
    return nullptr;
  return &*pool->insert(text).first;  // elements of a node set never move
}

std::string DhcpFixedText(std::uint8_t flag) {
  // The test is for exactly 1: a flag of 2 gives the fixed text.
  return LoadTextById(flag == 1 ? lorvane::res::IDS_DHCP : lorvane::res::IDS_FIXED_IP);
}

namespace {

// Every text but the model, serial number and version, in the list's order.
void fill_made_texts(CKPXDeviceDetail& detail, const CDeviceEntry& entry) {
  detail.SetAddressText(MakeAddressText(entry.GetAddress()));
  detail.SetMacText(entry.GetMacText());
  detail.SetHttpPortText(std::to_string(entry.GetHttpPort()));
  detail.SetDhcpText(DhcpFixedText(entry.GetDhcp()));
}

void fill_rest(CKPXDeviceDetail& detail, const CDeviceEntry& entry) {
  detail.SetNicAddressText(MakeAddressText(entry.GetNicAddress()));
  detail.SetDhcp(entry.GetDhcp());
  // Both IPv6 text setters make the rare block, even for an empty text, so a camera without IPv6
  // must not reach them.
  if (entry.GetIPv6Present() != 0) {
    detail.SetIPv6AddressText(MakeAddressText(entry.GetIPv6Address()));
    detail.SetIPv6AutoAddress(entry.GetIPv6AutoAddress());
    detail.SetIPv6DhcpText(DhcpFixedText(entry.GetIPv6AutoAddress()));
  }
}

}  // namespace

void FillDeviceDetail(CKPXDeviceDetail& detail, const CDeviceEntry& entry) {
  fill_made_texts(detail, entry);
  detail.SetModel(entry.GetModel());
  detail.SetSerial(entry.GetSerial());
  detail.SetVersion(entry.GetVersion());
  fill_rest(detail, entry);
}

// The entry must not be null. The row keeps it alive, so the texts it borrows last as long as the
// row holds it; a change to the entry would show in the row.
void FillDeviceDetail(CKPXDeviceDetail& detail, const std::shared_ptr<const CDeviceEntry>& entry) {
  fill_made_texts(detail, *entry);
  detail.SetEntryTexts(entry);
  fill_rest(detail, *entry);
}

bool IsSameDevice(const CDeviceEntry& a, const CDeviceEntry& b) {
  return a.GetMacText() == b.GetMacText();
}

// FillDeviceDetail takes the row's text from GetMacText, so both sides have the same format.
bool IsSameDevice(const CKPXDeviceDetail& a, const CDeviceEntry& b) {
  return a.GetMacText() == b.GetMacText();
}
