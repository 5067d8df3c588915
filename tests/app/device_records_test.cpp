/*
 * Checks the path of a camera's data from the framework's unsi_device, through a CDeviceEntry, to
 * the texts of a CKPXDeviceDetail row. camera() supplies a filled-in device that each test alters
 * before converting it. Other tests check that copies outlive their originals, that shared texts
 * read like private ones, and that cameras are matched, replaced and removed by MAC address.
 */
#include "app/device_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/unsi_address.h"

namespace {

using lorvane::test::ipv4;

// Cameras that differ only in the last MAC byte stand for different devices with otherwise equal
// data.
unsi_device camera(std::uint8_t last_mac_byte = 0x5e) {
  // Zeroing the struct leaves ipv6_present at 0, so a test that wants the IPv6 values has to set
  // it.
  unsi_device d{};
  const std::uint8_t mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, last_mac_byte};
  std::memcpy(d.mac, mac, 6);
  d.address = ipv4(192, 168, 0, 100);
  d.http_port = 8080;
  d.nic_address = ipv4(192, 168, 0, 2);
  std::strcpy(d.model, "VX-100");
  std::strcpy(d.serial, "S123");
  std::strcpy(d.software_version, "1.2.3");
  d.subnet_mask = ipv4(255, 255, 255, 0);
  d.gateway = ipv4(192, 168, 0, 1);
  std::strcpy(d.dns[0], "8.8.8.8");
  std::strcpy(d.dns[1], "8.8.4.4");
  std::strcpy(d.dns[2], "9.9.9.9");
  std::strcpy(d.rack, "R1");
  d.channel = 3;
  d.dhcp = 1;
  d.dns_auto = 0;
  d.ipv6_enabled = 1;
  // IPv6 values that must stay out while the block is absent.
  d.ipv6_address.family = UNSI_FAMILY_IPV6;
  d.ipv6_address.bytes[0] = 0xfe;
  d.ipv6_address.bytes[1] = 0x80;
  d.ipv6_prefix_length = 64;
  d.ipv6_auto_address = 1;
  d.ipv6_dns_auto = 1;
  std::strcpy(d.ipv6_dns[0], "2001:db8::1");
  return d;
}

// The device carries IPv6 values but does not mark them present, so they must read as zero or
// empty. ipv6_enabled is not part of that block and is kept.
TEST(CDeviceEntry, CopiesTheIPv4FieldsAndDropsAnAbsentIPv6Block) {
  const unsi_device d = camera();
  const CDeviceEntry e(d);
  EXPECT_EQ("00-1a-2b-3c-4d-5e", e.GetMacText());
  // The whole address is compared, including its family and the bytes an IPv4 address does not
  // use.
  EXPECT_EQ(0, std::memcmp(&d.address, &e.GetAddress(), sizeof(unsi_address)));
  EXPECT_EQ(8080, e.GetHttpPort());
  EXPECT_EQ(0, std::memcmp(&d.nic_address, &e.GetNicAddress(), sizeof(unsi_address)));
  EXPECT_EQ("VX-100", e.GetModel());
  EXPECT_EQ("S123", e.GetSerial());
  EXPECT_EQ("1.2.3", e.GetVersion());
  EXPECT_EQ("8.8.8.8", e.GetPrimaryDns());
  EXPECT_EQ("8.8.4.4", e.GetSecondaryDns());
  EXPECT_EQ(1, e.GetDhcp());
  EXPECT_EQ(0, e.GetDnsAuto());
  EXPECT_EQ(1, e.GetIPv6Enabled());
  EXPECT_EQ(0, e.GetIPv6Present());
  EXPECT_EQ(0, e.GetIPv6Address().family);
  EXPECT_EQ(0, e.GetIPv6Address().bytes[0]);
  EXPECT_EQ(0, e.GetIPv6PrefixLength());
  EXPECT_EQ(0, e.GetIPv6AutoAddress());
  EXPECT_EQ(0, e.GetIPv6DnsAuto());
  EXPECT_EQ("", e.GetIPv6PrimaryDns());
}

TEST(CDeviceEntry, CopiesThePresentIPv6Block) {
  unsi_device d = camera();
  d.ipv6_present = 1;
  const CDeviceEntry e(d);
  EXPECT_EQ(UNSI_FAMILY_IPV6, e.GetIPv6Address().family);
  EXPECT_EQ(64, e.GetIPv6PrefixLength());
  EXPECT_EQ(1, e.GetIPv6AutoAddress());
  EXPECT_EQ(1, e.GetIPv6DnsAuto());
  EXPECT_EQ("2001:db8::1", e.GetIPv6PrimaryDns());
}

TEST(CDeviceEntry, UnterminatedTextsAreCutAtTheField) {
  unsi_device d = camera();
  // The model field is 128 bytes long. A copy that looked for a terminator would run on into the
  // fields behind it.
  std::memset(d.model, 'M', sizeof d.model);  // no NUL at all
  const CDeviceEntry e(d);
  EXPECT_EQ(std::string(128, 'M'), e.GetModel());
}

TEST(FillDeviceDetail, TextsOfTheRow) {
  struct Case {
    std::uint8_t dhcp;
    std::uint16_t port;
    std::string dhcp_text;
    std::string port_text;
  };
  const std::vector<Case> cases = {
      {1, 80, "DHCP", "80"},
      {0, 0, "Fixed IP", "0"},
      {2, 65535, "Fixed IP", "65535"},  // only exactly 1 means DHCP
      {255, 8080, "Fixed IP", "8080"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port_text);
    unsi_device d = camera();
    d.dhcp = c.dhcp;
    d.http_port = c.port;
    CKPXDeviceDetail detail;
    FillDeviceDetail(detail, CDeviceEntry(d));
    EXPECT_EQ("192.168.0.100", detail.GetAddressText());
    EXPECT_EQ("00-1a-2b-3c-4d-5e", detail.GetMacText());
    EXPECT_EQ(c.port_text, detail.GetHttpPortText());
    EXPECT_EQ(c.dhcp_text, detail.GetDhcpText());
    EXPECT_EQ("VX-100", detail.GetModel());
    EXPECT_EQ("S123", detail.GetSerial());
    EXPECT_EQ("1.2.3", detail.GetVersion());
    EXPECT_EQ("192.168.0.2", detail.GetNicAddressText());
    // The row keeps the raw flag: 2 and 255 come back as they were, although their text is "Fixed
    // IP".
    EXPECT_EQ(c.dhcp, detail.GetDhcp());
    // No IPv6 block: its texts and flag stay empty.
    EXPECT_EQ("", detail.GetIPv6AddressText());
    EXPECT_EQ("", detail.GetIPv6DhcpText());
    EXPECT_EQ(0, detail.GetIPv6AutoAddress());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ("", detail.GetExtraText(i));
  }
}

TEST(FillDeviceDetail, IPv6TextsWhenTheBlockIsPresent) {
  unsi_device d = camera();
  d.ipv6_present = 1;
  CKPXDeviceDetail detail;
  FillDeviceDetail(detail, CDeviceEntry(d));
  // The address bytes are fe 80 followed by zeros; the text shortens the run of zeros to "::" and
  // still ends in a 0.
  EXPECT_EQ("fe80::0", detail.GetIPv6AddressText());
  EXPECT_EQ("DHCP", detail.GetIPv6DhcpText());
  EXPECT_EQ(1, detail.GetIPv6AutoAddress());

  const CKPXDeviceDetail copy(detail);
  EXPECT_EQ(detail.GetIPv6AddressText(), copy.GetIPv6AddressText());
  EXPECT_EQ(detail.GetMacText(), copy.GetMacText());
  EXPECT_EQ(detail.GetIPv6AutoAddress(), copy.GetIPv6AutoAddress());
}

// The IPv6 block and the rarely used texts are kept apart from the rest of a record: a copy
// must own its own, so that the original can go (or be written) without touching the copy.
TEST(Records, CopiesOwnTheirIPv6BlockAndFurtherTexts) {
  unsi_device d = camera();
  d.ipv6_present = 1;
  // Held by pointer so that the original can be destroyed before the copies are read. Copy
  // assignment and copy construction are separate functions, so both are tried.
  auto entry = std::make_unique<CDeviceEntry>(d);
  CDeviceEntry assigned;
  assigned = *entry;
  const CDeviceEntry copied(*entry);
  entry.reset();
  const CDeviceEntry* const entries[] = {&assigned, &copied};
  for (const CDeviceEntry* e : entries) {
    EXPECT_EQ(UNSI_FAMILY_IPV6, e->GetIPv6Address().family);
    EXPECT_EQ(0x80, e->GetIPv6Address().bytes[1]);
    EXPECT_EQ(64, e->GetIPv6PrefixLength());
    EXPECT_EQ("2001:db8::1", e->GetIPv6PrimaryDns());
    EXPECT_EQ("S123", e->GetSerial());
    EXPECT_EQ("00-1a-2b-3c-4d-5e", e->GetMacText());
  }

  auto detail = std::make_unique<CKPXDeviceDetail>();
  detail->SetExtraText(2, "rack 7");
  detail->SetIPv6DhcpText("DHCP");
  CKPXDeviceDetail assigned_detail;
  assigned_detail = *detail;
  const CKPXDeviceDetail copied_detail(*detail);
  // Changing the original before it goes would show up in a copy that shared the text with it.
  detail->SetExtraText(2, "changed");
  detail.reset();
  const CKPXDeviceDetail* const details[] = {&assigned_detail, &copied_detail};
  for (const CKPXDeviceDetail* r : details) {
    EXPECT_EQ("rack 7", r->GetExtraText(2));
    EXPECT_EQ("", r->GetExtraText(0));
    EXPECT_EQ("DHCP", r->GetIPv6DhcpText());
    EXPECT_EQ("", r->GetIPv6AddressText());
  }
}

// The device list's rows share the model, serial number and version with the entry they were
// made from; they must read exactly as copies would, keep the entry alive, and let a text
// set by hand win.
TEST(FillDeviceDetail, ARowSharingTheEntrysTextsReadsAsACopy) {
  unsi_device d = camera();
  d.ipv6_present = 1;
  auto entry = std::make_shared<CDeviceEntry>(d);
  CKPXDeviceDetail copied;
  FillDeviceDetail(copied, *entry);
  auto shared = std::make_unique<CKPXDeviceDetail>();
  // Passing a shared_ptr picks the overload that keeps the entry; the call above, with a
  // reference, has to copy the texts because it cannot extend the entry's life.
  FillDeviceDetail(*shared, std::shared_ptr<const CDeviceEntry>(entry));
  entry.reset();  // the row keeps what it shows
  const auto texts = [](const CKPXDeviceDetail& r) {
    return std::vector<std::string>{
        r.GetMacText(),        r.GetAddressText(), r.GetIPv6AddressText(), r.GetHttpPortText(),
        r.GetNicAddressText(), r.GetDhcpText(),    r.GetIPv6DhcpText(),    r.GetModel(),
        r.GetSerial(),         r.GetVersion()};
  };
  EXPECT_EQ(texts(copied), texts(*shared));
  EXPECT_EQ("VX-100", shared->GetModel());
  EXPECT_EQ("DHCP", shared->GetDhcpText());

  // A copy of a sharing row holds on to the entry as well, so it still reads "S123" once both the
  // row and the caller's pointer are gone. Setting the model replaces that text alone.
  CKPXDeviceDetail hand = *shared;
  shared.reset();
  hand.SetModel("VX-200");
  hand.SetDhcpText("Static");
  EXPECT_EQ("VX-200", hand.GetModel());
  EXPECT_EQ("S123", hand.GetSerial());
  EXPECT_EQ("Static", hand.GetDhcpText());
  // This camera's DHCP flag is 1, which would give "DHCP". A text set by hand must be returned
  // even when it contradicts the flag, and an empty one must not fall back to the derived text.
  hand.SetDhcpText("Fixed IP");
  EXPECT_EQ("Fixed IP", hand.GetDhcpText());
  hand.SetDhcpText("");
  EXPECT_EQ("", hand.GetDhcpText());
  const CKPXDeviceDetail empty;
  EXPECT_EQ("", empty.GetModel());
  EXPECT_EQ("", empty.GetDhcpText());
}

// Port and NIC texts are shared by the rows from a pool that stops growing at its limit;
// past it every row keeps a copy of its own, and no text is ever lost or mixed up.
TEST(CKPXDeviceDetail, PortAndNicTextsReadBackPastThePoolsLimit) {
  CKPXDeviceDetail a;
  CKPXDeviceDetail b;
  a.SetHttpPortText("8080");
  b.SetHttpPortText("8080");
  // Equal addresses prove that both rows refer to one string; equal contents alone would not.
  EXPECT_EQ(&a.GetHttpPortText(), &b.GetHttpPortText()) << "one shared text";
  // Each row sets two texts that no other row uses, 10,000 in all, to push the pool past its
  // limit.
  std::vector<CKPXDeviceDetail> rows(5000);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].SetHttpPortText("port " + std::to_string(i));
    rows[i].SetNicAddressText("10.0." + std::to_string(i));
  }
  // The originals are cleared before the check, so the copies have to keep pooled and private
  // texts alive by themselves.
  const std::vector<CKPXDeviceDetail> copies = rows;
  rows.clear();
  for (std::size_t i = 0; i < copies.size(); ++i) {
    ASSERT_EQ("port " + std::to_string(i), copies[i].GetHttpPortText());
    ASSERT_EQ("10.0." + std::to_string(i), copies[i].GetNicAddressText());
  }
  CKPXDeviceDetail c = copies.back();
  c.SetHttpPortText("8080");  // shared again after an own text
  EXPECT_EQ("8080", c.GetHttpPortText());
  EXPECT_EQ("10.0.4999", c.GetNicAddressText());
}

TEST(SameDevice, DecidedByTheMacAlone) {
  unsi_device a = camera(0x01);
  unsi_device b = camera(0x02);  // same address, other MAC: another camera
  EXPECT_FALSE(IsSameDevice(CDeviceEntry(a), CDeviceEntry(b)));
  // The reverse case: the same MAC with another address and port is still the same camera.
  unsi_device a2 = camera(0x01);
  a2.address = ipv4(10, 0, 0, 9);
  a2.http_port = 81;
  EXPECT_TRUE(IsSameDevice(CDeviceEntry(a), CDeviceEntry(a2)));
  CKPXDeviceDetail detail;
  FillDeviceDetail(detail, CDeviceEntry(a));
  EXPECT_TRUE(IsSameDevice(detail, CDeviceEntry(a2)));
  EXPECT_FALSE(IsSameDevice(detail, CDeviceEntry(b)));
}

// The pointers themselves are compared, so a failed call must leave the very same entries in
// place. A replacement keeps its slot: `newer` takes over index 1 and moves to index 0 only when
// the first entry is removed.
TEST(DeviceLists, UpdateReplacesTheFirstMatchOnlyAndUnknownMacsChangeNothing) {
  auto first = std::make_shared<CDeviceEntry>(camera(0x01));
  auto second = std::make_shared<CDeviceEntry>(camera(0x02));
  std::vector<std::shared_ptr<CDeviceEntry>> list = {first, second};

  auto unknown = std::make_shared<CDeviceEntry>(camera(0x03));
  EXPECT_FALSE(ReplaceFirstByMac(list, unknown->GetMacText(), unknown));
  EXPECT_FALSE(RemoveFirstByMac(list, unknown->GetMacText()));
  ASSERT_EQ(2u, list.size());
  EXPECT_EQ(first, list[0]);
  EXPECT_EQ(second, list[1]);

  unsi_device changed = camera(0x02);
  changed.http_port = 9000;
  auto newer = std::make_shared<CDeviceEntry>(changed);
  EXPECT_TRUE(ReplaceFirstByMac(list, newer->GetMacText(), newer));
  EXPECT_EQ(newer, list[1]);

  EXPECT_TRUE(RemoveFirstByMac(list, first->GetMacText()));
  ASSERT_EQ(1u, list.size());
  EXPECT_EQ(newer, list[0]);
}

}  // namespace
