// The application's records of one camera: the copy of what the framework reported
// (CDeviceEntry) and the texts of its list row (CKPXDeviceDetail). A camera's identity
// is its MAC text; two records are the same camera exactly when those texts agree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "discovery/unsi_entry.h"

class CDeviceEntry {
 public:
  CDeviceEntry() = default;
  // Copies everything it keeps: `device` lives only during the framework callback.
  explicit CDeviceEntry(const unsi_device& device);
  virtual ~CDeviceEntry() = default;
  CDeviceEntry(const CDeviceEntry& other);
  CDeviceEntry& operator=(const CDeviceEntry& other);
  CDeviceEntry(CDeviceEntry&&) noexcept = default;
  CDeviceEntry& operator=(CDeviceEntry&&) noexcept = default;

  const std::uint8_t* GetMac() const { return mac_; }
  const unsi_address& GetAddress() const { return address_; }
  std::uint16_t GetHttpPort() const { return http_port_; }
  const unsi_address& GetNicAddress() const { return nic_address_; }
  const unsi_address& GetIPv6Address() const;
  const std::string& GetModel() const { return model_; }
  const std::string& GetSerial() const { return serial_; }
  const std::string& GetVersion() const { return version_; }
  const unsi_address& GetSubnetMask() const { return subnet_mask_; }
  const unsi_address& GetGateway() const { return gateway_; }
  const std::string& GetPrimaryDns() const { return primary_dns_; }
  const std::string& GetSecondaryDns() const { return secondary_dns_; }
  std::int32_t GetIPv6PrefixLength() const { return ipv6_ ? ipv6_->prefix_length : 0; }
  const unsi_address& GetIPv6Gateway() const;
  const std::string& GetIPv6PrimaryDns() const;
  const std::string& GetIPv6SecondaryDns() const;
  std::uint8_t GetDhcp() const { return dhcp_; }
  std::uint8_t GetIPv6AutoAddress() const { return ipv6_auto_address_; }
  std::uint8_t GetDnsAuto() const { return dns_auto_; }
  std::uint8_t GetIPv6DnsAuto() const { return ipv6_dns_auto_; }
  std::uint8_t GetIPv6Enabled() const { return ipv6_enabled_; }
  std::uint8_t GetIPv6Present() const { return ipv6_present_; }

  // The MAC text of the MAC bytes.
  std::string GetMacText() const;

 private:
  // The IPv6 block's values, kept only when the reply had the block: most cameras send
  // none, and a listed camera should cost as little as it can.
  struct IPv6Block {
    unsi_address address{};
    std::int32_t prefix_length = 0;
    unsi_address gateway{};
    std::string primary_dns;
    std::string secondary_dns;
  };

  std::uint8_t mac_[6] = {};
  std::uint16_t http_port_ = 0;
  std::uint8_t dhcp_ = 0;
  std::uint8_t ipv6_auto_address_ = 0;
  std::uint8_t dns_auto_ = 0;
  std::uint8_t ipv6_dns_auto_ = 0;
  std::uint8_t ipv6_enabled_ = 0;
  std::uint8_t ipv6_present_ = 0;
  unsi_address address_{};
  unsi_address nic_address_{};
  unsi_address subnet_mask_{};
  unsi_address gateway_{};
  std::string model_;
  std::string serial_;
  std::string version_;
  std::string primary_dns_;
  std::string secondary_dns_;
  std::unique_ptr<IPv6Block> ipv6_;
};

class CKPXDeviceDetail {
 public:
  CKPXDeviceDetail() = default;
  virtual ~CKPXDeviceDetail() = default;
  CKPXDeviceDetail(const CKPXDeviceDetail& other);
  CKPXDeviceDetail& operator=(const CKPXDeviceDetail& other);

  const std::string& GetMacText() const { return mac_text_; }
  const std::string& GetAddressText() const { return address_text_; }
  const std::string& GetIPv6AddressText() const;
  const std::string& GetHttpPortText() const;
  const std::string& GetNicAddressText() const;
  const std::string& GetDhcpText() const;
  const std::string& GetIPv6DhcpText() const;
  const std::string& GetModel() const;
  const std::string& GetSerial() const;
  const std::string& GetVersion() const;
  const std::string& GetExtraText(int index) const;
  std::uint8_t GetDhcp() const { return dhcp_; }
  std::uint8_t GetIPv6AutoAddress() const { return ipv6_auto_address_; }
  // The entry the row was filled from when the row keeps it (every device-list row does,
  // see SetEntryTexts), else null: what the row hands over when it is selected.
  const std::shared_ptr<const CDeviceEntry>& GetEntry() const { return source_; }

  void SetMacText(std::string text) { mac_text_ = std::move(text); }
  void SetAddressText(std::string text) { address_text_ = std::move(text); }
  void SetIPv6AddressText(std::string text) { Rare().ipv6_address_text = std::move(text); }
  void SetHttpPortText(std::string text);
  void SetNicAddressText(std::string text);
  void SetDhcpText(std::string text);
  void SetIPv6DhcpText(std::string text) { Rare().ipv6_dhcp_text = std::move(text); }
  void SetModel(std::string text);
  void SetSerial(std::string text);
  void SetVersion(std::string text);
  void SetExtraText(int index, std::string text) { Rare().extra[index] = std::move(text); }
  void SetDhcp(std::uint8_t flag) { dhcp_ = flag; }
  void SetIPv6AutoAddress(std::uint8_t flag) { ipv6_auto_address_ = flag; }
  // From now on the model, serial number and version are the entry's own texts (the
  // detail keeps the entry), not copies, until one of them is set otherwise.
  void SetEntryTexts(std::shared_ptr<const CDeviceEntry> entry) { source_ = std::move(entry); }

 private:
  // Texts that most rows leave empty (the IPv6 block's and the three further texts), a
  // DHCP/Fixed text other than the table's two, and a model, serial number or version set
  // by hand live apart and are made on the first write.
  struct RareTexts {
    std::string ipv6_address_text;
    std::string ipv6_dhcp_text;
    std::string extra[3];
    std::string dhcp_text;
    std::string model;
    std::string serial;
    std::string version;
    std::string http_port_text;
    std::string nic_address_text;
  };
  RareTexts& Rare();
  // Which DHCP/Fixed text the row shows: none, one of the table's two, or its own.
  enum class DhcpText : std::uint8_t { kEmpty, kDhcp, kFixed, kOwn };
  // Bits of own_: these texts were set by hand and live in rare_.
  static constexpr std::uint8_t kOwnModel = 1;
  static constexpr std::uint8_t kOwnSerial = 2;
  static constexpr std::uint8_t kOwnVersion = 4;
  static constexpr std::uint8_t kOwnPort = 8;
  static constexpr std::uint8_t kOwnNic = 16;

  std::string mac_text_;
  std::string address_text_;
  // Port and NIC texts repeat across cameras: they point into a pool of texts shared by
  // every row (see SharedText), or live in rare_ when the pool is full.
  const std::string* http_port_text_ = nullptr;
  const std::string* nic_address_text_ = nullptr;
  std::shared_ptr<const CDeviceEntry> source_;
  std::unique_ptr<RareTexts> rare_;
  std::uint8_t dhcp_ = 0;
  std::uint8_t ipv6_auto_address_ = 0;
  DhcpText dhcp_text_ = DhcpText::kEmpty;
  std::uint8_t own_ = 0;
};

// A copy of `text` that lives until the program ends and is shared by every caller asking
// for the same text; null once the pool holds its limit of distinct texts (4096), so that
// texts from the network cannot grow it without bound. Any thread.
const std::string* SharedText(const std::string& text);

// Fills a new, empty detail from an entry, in the list's order of the texts.
void FillDeviceDetail(CKPXDeviceDetail& detail, const CDeviceEntry& entry);
// The same for an entry the detail may keep: its model, serial number and version are
// shared with the entry instead of copied (what the device list does for every row).
void FillDeviceDetail(CKPXDeviceDetail& detail, const std::shared_ptr<const CDeviceEntry>& entry);

// "DHCP" for a flag of exactly 1, otherwise "Fixed IP".
std::string DhcpFixedText(std::uint8_t flag);

bool IsSameDevice(const CDeviceEntry& a, const CDeviceEntry& b);
bool IsSameDevice(const CKPXDeviceDetail& a, const CDeviceEntry& b);

inline std::string MacTextOf(const CDeviceEntry& entry) {
  return entry.GetMacText();
}
inline std::string MacTextOf(const CKPXDeviceDetail& detail) {
  return detail.GetMacText();
}

// Replaces the first record with `mac`; false (and no change) when none has it.
template <class Record>
bool ReplaceFirstByMac(std::vector<std::shared_ptr<Record>>& list, const std::string& mac,
                       std::shared_ptr<Record> replacement) {
  for (auto& element : list) {
    if (element && MacTextOf(*element) == mac) {
      element = std::move(replacement);
      return true;
    }
  }
  return false;
}

// Removes the first record with `mac`; false when none has it.
template <class Record>
bool RemoveFirstByMac(std::vector<std::shared_ptr<Record>>& list, const std::string& mac) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it && MacTextOf(**it) == mac) {
      list.erase(it);
      return true;
    }
  }
  return false;
}
