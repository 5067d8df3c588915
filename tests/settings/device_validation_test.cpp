#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/device_operation.h"

namespace {

// A fixed setting that passes every check; each case changes what it names.
DeviceStruct valid_fixed() {
  // skipIfPingAnswers is left unset, so this record passes without a ping. Fields must stay valid
  // together: the gateway lies in the address's network under this mask, and changing one of the
  // three can break a rule about another.
  DeviceStruct s;
  s.macAddress = "00-1a-2b-3c-4d-5e";
  s.useFixedIp = true;
  s.ipAddress = "192.168.1.10";
  s.subnetMask = "255.255.255.0";
  s.defaultGateway = "192.168.1.1";
  s.dnsManual = true;
  s.primaryDns = "8.8.8.8";
  s.secondaryDns = "8.8.4.4";
  s.portCustom = true;
  s.httpPort = "8080";
  s.adminName = "admin1";
  s.adminPassword = "passw0rd";
  return s;
}

struct ValidationCase {
  const char* what;
  // Edits the fresh valid record in place, just before the check.
  std::function<void(DeviceStruct&)> change;
  int expected;
};

// Runs each case through CheckSetting with a probe that must not be reached.
void run_cases(const std::vector<ValidationCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CDeviceOperation operation;
    int probes = 0;
    operation.SetPingProbe([&probes](const std::string&) {
      ++probes;
      return true;
    });
    DeviceStruct s = valid_fixed();
    c.change(s);
    EXPECT_EQ(c.expected, operation.CheckSetting(s, false));
    EXPECT_EQ(0, probes);
  }
}

// The baseline for the other cases: if this fails, their codes say nothing about the change they
// make.
TEST(CheckSetting, TheValidSettingPasses) {
  run_cases({{"unchanged", [](DeviceStruct&) {}, 5000}});
}

// Both credentials take 5 to 28 characters, limits included, and only letters and digits. The NUL
// case gives the length 7 explicitly, since a plain literal would end at the NUL, leave "pass"
// with 4 characters and fail on length with 5004 before its characters were looked at.
TEST(CheckSetting, CredentialLengthsAndCharacters) {
  run_cases({
      {"name of 5", [](DeviceStruct& s) { s.adminName = "abcde"; }, 5000},
      {"name of 28", [](DeviceStruct& s) { s.adminName = std::string(28, 'a'); }, 5000},
      {"name of 4", [](DeviceStruct& s) { s.adminName = "abcd"; }, 5003},
      {"name of 29", [](DeviceStruct& s) { s.adminName = std::string(29, 'a'); }, 5003},
      {"empty name here is a length failure", [](DeviceStruct& s) { s.adminName.clear(); }, 5003},
      {"password of 5", [](DeviceStruct& s) { s.adminPassword = "ABCDE"; }, 5000},
      {"password of 28", [](DeviceStruct& s) { s.adminPassword = std::string(28, '9'); }, 5000},
      {"password of 4", [](DeviceStruct& s) { s.adminPassword = "abcd"; }, 5004},
      {"password of 29", [](DeviceStruct& s) { s.adminPassword = std::string(29, 'z'); }, 5004},
      {"underscore in name", [](DeviceStruct& s) { s.adminName = "adm_in"; }, 5005},
      {"blank in name", [](DeviceStruct& s) { s.adminName = "adm in"; }, 5005},
      {"byte above 127 in name", [](DeviceStruct& s) { s.adminName = "adminé"; }, 5005},
      {"dash in password", [](DeviceStruct& s) { s.adminPassword = "pass-word"; }, 5006},
      {"NUL in password", [](DeviceStruct& s) { s.adminPassword = std::string("pass\0wd", 7); },
       5006},
  });
}

// The order is name length, password length, name characters, password characters. Hence adm_in
// with a 29-character password gives 5004 and not 5005.
TEST(CheckSetting, CheckOrderOfCredentials) {
  run_cases({
      // The name is judged before the password.
      {"both too short", [](DeviceStruct& s) { s.adminName = s.adminPassword = "abc"; }, 5003},
      {"both bad characters",
       [](DeviceStruct& s) {
         s.adminName = "adm_in";
         s.adminPassword = "pass_word";
       },
       5005},
      // Every length before any character.
      {"password too long and bad characters",
       [](DeviceStruct& s) { s.adminPassword = std::string(29, '_'); }, 5004},
      {"name bad characters, password too long",
       [](DeviceStruct& s) {
         s.adminName = "adm_in";
         s.adminPassword = std::string(29, 'a');
       },
       5004},
  });
}

// A custom port must lie between 1024 and 65534, limits included. The text is read up to its first
// non-digit, as SendSetting does, but without wrapping: 4294975376 is 2^32 + 8080 and would become
// 8080 if cut to 32 bits, yet it must be refused.
TEST(CheckSetting, Port) {
  run_cases({
      {"1024", [](DeviceStruct& s) { s.httpPort = "1024"; }, 5000},
      {"65534", [](DeviceStruct& s) { s.httpPort = "65534"; }, 5000},
      {"1023", [](DeviceStruct& s) { s.httpPort = "1023"; }, 5017},
      {"65535", [](DeviceStruct& s) { s.httpPort = "65535"; }, 5017},
      {"empty", [](DeviceStruct& s) { s.httpPort.clear(); }, 5017},
      {"8080a reads as 8080", [](DeviceStruct& s) { s.httpPort = "8080a"; }, 5000},
      {"a8080 reads as 0", [](DeviceStruct& s) { s.httpPort = "a8080"; }, 5017},
      {"negative", [](DeviceStruct& s) { s.httpPort = "-8080"; }, 5017},
      {"beyond int", [](DeviceStruct& s) { s.httpPort = "4294975376"; }, 5017},
      {"port 80 chosen: text ignored",
       [](DeviceStruct& s) {
         s.portCustom = false;
         s.port80 = true;
         s.httpPort.clear();
       },
       5000},
  });
}

// These are checks on one text at a time, without comparing fields: 5008 for the address, 5012 for
// the mask and 5013 for the gateway. An empty gateway passes, while an empty address or mask does
// not.
TEST(CheckSetting, FieldChecksOfTheFixedAddress) {
  run_cases({
      {"empty address", [](DeviceStruct& s) { s.ipAddress.clear(); }, 5008},
      {"three pieces", [](DeviceStruct& s) { s.ipAddress = "192.168.1"; }, 5008},
      {"all ones", [](DeviceStruct& s) { s.ipAddress = "255.255.255.255"; }, 5008},
      {"all zero", [](DeviceStruct& s) { s.ipAddress = "0.0.0.0"; }, 5008},
      {"loopback", [](DeviceStruct& s) { s.ipAddress = "127.0.0.1"; }, 5008},
      {"empty mask", [](DeviceStruct& s) { s.subnetMask.clear(); }, 5012},
      {"mask all ones", [](DeviceStruct& s) { s.subnetMask = "255.255.255.255"; }, 5012},
      {"mask all zero", [](DeviceStruct& s) { s.subnetMask = "0.0.0.0"; }, 5012},
      {"gateway all zero", [](DeviceStruct& s) { s.defaultGateway = "0.0.0.0"; }, 5013},
      {"gateway all ones", [](DeviceStruct& s) { s.defaultGateway = "255.255.255.255"; }, 5013},
      {"gateway three pieces", [](DeviceStruct& s) { s.defaultGateway = "192.168.1"; }, 5013},
      {"empty gateway allowed", [](DeviceStruct& s) { s.defaultGateway.clear(); }, 5000},
      // Order inside the field checks: address, mask, gateway.
      {"bad mask and gateway",
       [](DeviceStruct& s) {
         s.subnetMask.clear();
         s.defaultGateway = "0.0.0.0";
       },
       5012},
      {"bad address and mask",
       [](DeviceStruct& s) {
         s.ipAddress.clear();
         s.subnetMask.clear();
       },
       5008},
  });
}

// The ping box is ticked here as well, so run_cases also proves that DHCP suppresses the probe.
TEST(CheckSetting, DhcpLeavesTheAddressFieldsAlone) {
  run_cases({{"garbage in every address field",
              [](DeviceStruct& s) {
                s.useFixedIp = false;
                s.useDhcp = true;
                s.skipIfPingAnswers = true;
                s.ipAddress = "garbage";
                s.subnetMask = "255.0.255.0";
                s.defaultGateway = "0.0.0.0";
              },
              5000}});
}

// Here the three texts are well formed one by one and are judged against each other, so the code
// can blame the mask or the gateway for a combination.
TEST(CheckSetting, AddressPlan) {
  auto plan = [](std::string ip, std::string mask, std::string gateway) {
    // Captures by value, because the returned function runs later in run_cases, when the
    // parameters of plan no longer exist.
    return [=](DeviceStruct& s) {
      s.ipAddress = ip;
      s.subnetMask = mask;
      s.defaultGateway = gateway;
    };
  };
  run_cases({
      {"network .0", plan("192.168.1.0", "255.255.255.0", "192.168.1.1"), 5008},
      {"broadcast .255", plan("192.168.1.255", "255.255.255.0", ""), 5008},
      {"223 passes the first-octet rule", plan("223.1.1.1", "255.255.255.0", "223.1.1.254"), 5000},
      {"224 multicast", plan("224.0.0.1", "255.255.255.0", ""), 5008},
      {"239 multicast", plan("239.1.1.1", "255.255.255.0", "239.1.1.2"), 5008},
      {"255 first octet", plan("255.1.1.1", "255.255.255.0", ""), 5008},
      {"link-local", plan("169.254.10.10", "255.255.0.0", ""), 5008},
      {"link-local with gateway", plan("169.254.10.10", "255.255.0.0", "169.254.0.1"), 5008},
      {"mask with a hole", plan("192.168.1.10", "255.0.255.0", ""), 5012},
      {"mask with a hole, gateway", plan("192.168.1.10", "255.0.255.0", "192.168.1.1"), 5012},
      {"same first octet, other network", plan("10.1.2.3", "255.255.255.0", "10.1.3.1"), 5013},
      {"other first octet, mask 255", plan("10.1.2.3", "255.255.255.0", "11.1.2.1"), 5013},
      {"same first octet, mask not 255", plan("10.1.2.3", "254.0.0.0", "10.1.2.1"), 5012},
      {"other first octet, same network", plan("10.1.2.3", "254.0.0.0", "11.0.0.1"), 5000},
      {"other first octet, other network", plan("10.1.2.3", "254.0.0.0", "12.0.0.1"), 5012},
      {"host part zero, no gateway", plan("192.168.1.128", "255.255.255.128", ""), 5012},
      {"host part zero, gateway", plan("192.168.1.128", "255.255.255.128", "192.168.1.129"), 5000},
      {"no gateway, host part set", plan("192.168.1.129", "255.255.255.128", ""), 5000},
      // Sent as 10.1.2.3, so judged as 10.1.2.3 (not as octal 8.1.2.3).
      {"leading zeros read decimal", plan("010.001.002.003", "255.255.255.0", "10.1.2.1"), 5000},
  });
}

// 5014 blames the primary server and 5015 the secondary. Either may be empty, even the primary
// alone.
TEST(CheckSetting, Dns) {
  auto dns = [](std::string primary, std::string secondary) {
    return [=](DeviceStruct& s) {
      s.primaryDns = primary;
      s.secondaryDns = secondary;
    };
  };
  run_cases({
      {"leading zeros", dns("010.001.001.001", ""), 5000},
      {"both empty", dns("", ""), 5000},
      {"only secondary", dns("", "1.1.1.1"), 5000},
      {"primary ends in .0", dns("8.8.8.0", ""), 5014},
      {"secondary ends in .0", dns("8.8.8.8", "8.8.8.0"), 5015},
      {"both bad: primary first", dns("8.8.8.0", "8.8.8.0"), 5014},
      {"primary all zero", dns("0.0.0.0", ""), 5014},
      {"primary all ones", dns("255.255.255.255", ""), 5014},
      {"primary loopback", dns("127.0.0.1", ""), 5014},
      {"primary three pieces", dns("8.8.8", ""), 5014},
      {"primary link-local", dns("169.254.1.1", ""), 5014},
      {"primary multicast", dns("224.0.0.1", ""), 5014},
      {"secondary .255", dns("8.8.8.8", "1.1.1.255"), 5015},
      {"secondary bad form, primary bad plan", dns("8.8.8.0", "8.8.8"), 5015},
      {"too long for the normaliser", dns("0008.0008.0008.8", ""), 5014},
      {"automatic DNS ignores the texts",
       [](DeviceStruct& s) {
         s.dnsManual = false;
         s.dnsAuto = true;
         s.primaryDns = "nonsense";
       },
       5000},
  });
}

// Each case breaks two rules from different stages, and the expected code belongs to the earlier
// one. Reordering the checks in CheckSetting would change what the user is told first.
TEST(CheckSetting, StagesComeInTheirOrder) {
  run_cases({
      // Field checks (stage 2) before the address plan (stage 3).
      {"DNS form before address plan",
       [](DeviceStruct& s) {
         s.ipAddress = "192.168.1.0";
         s.primaryDns = "8.8.8";
       },
       5014},
      {"port before address plan",
       [](DeviceStruct& s) {
         s.ipAddress = "192.168.1.0";
         s.httpPort = "80";
       },
       5017},
      {"DNS before port",
       [](DeviceStruct& s) {
         s.secondaryDns = "1.2.3";
         s.httpPort = "80";
       },
       5015},
      {"credentials before address",
       [](DeviceStruct& s) {
         s.ipAddress.clear();
         s.adminPassword = "x";
       },
       5004},
      // The address plan (stage 3) before the DNS rules (stage 5).
      {"address plan before DNS plan",
       [](DeviceStruct& s) {
         s.ipAddress = "192.168.1.0";
         s.primaryDns = "8.8.8.0";
       },
       5008},
  });
}

TEST(CheckSetting, ReadsTheDnsServersInDecimalAndKeepsThemAsTyped) {
  CDeviceOperation operation;
  DeviceStruct s = valid_fixed();
  s.primaryDns = "010.001.001.001";
  s.secondaryDns = "008.008.004.004";
  const DeviceStruct typed = s;
  EXPECT_EQ(5000, operation.CheckSetting(s, false));
  EXPECT_EQ(typed.primaryDns, s.primaryDns) << "the DNS servers are sent as typed";
  EXPECT_EQ(typed.secondaryDns, s.secondaryDns);
  s.secondaryDns = "008.008.004.000";  // 8.8.4.0 in decimal: a network address
  EXPECT_EQ(5015, operation.CheckSetting(s, false));
}

// The form's check on a shared record: sameAddress keeps the probe off the camera's own
// address, the record's manual DNS texts are left normalised once the field checks reach them,
// and an empty record gives 0.
TEST(CheckSetting, TheFormsRecordTakesSameAddressAndIsNormalised) {
  CDeviceOperation operation;
  int probes = 0;
  operation.SetPingProbe([&probes](const std::string&) {
    ++probes;
    return false;  // the address answers
  });
  auto record = std::make_shared<DeviceStruct>(valid_fixed());
  record->skipIfPingAnswers = true;
  record->primaryDns = "010.001.001.001";
  record->secondaryDns = "";
  EXPECT_EQ(5010, operation.CheckSetting(record));
  EXPECT_EQ(1, probes);
  EXPECT_EQ("10.1.1.1", record->primaryDns);
  EXPECT_EQ("", record->secondaryDns) << "an empty server stays empty";

  operation.sameAddress = true;
  record->primaryDns = "008.008.008.008";
  EXPECT_EQ(5000, operation.CheckSetting(record));
  EXPECT_EQ(1, probes) << "the camera's own address is not probed";
  EXPECT_EQ("8.8.8.8", record->primaryDns);

  record->adminName = "abc";  // fails before the DNS rules: the texts stay as they are
  record->primaryDns = "008.008.008.008";
  EXPECT_EQ(5003, operation.CheckSetting(record));
  EXPECT_EQ("008.008.008.008", record->primaryDns);

  EXPECT_EQ(0, operation.CheckSetting(std::shared_ptr<DeviceStruct>()));
}

TEST(CheckTypedSetting, TheFormsOwnChecksComeFirst) {
  const CDeviceOperation operation;
  struct Case {
    const char* what;
    std::function<void(DeviceStruct&)> change;
    int expected;
  };
  const std::vector<Case> cases = {
      {"valid", [](DeviceStruct&) {}, 5000},
      {"no camera before any field",
       [](DeviceStruct& s) {
         s.macAddress.clear();
         s.adminName.clear();
         s.ipAddress = "x";
       },
       5007},
      {"empty name before its length", [](DeviceStruct& s) { s.adminName.clear(); }, 5001},
      {"empty password before its length", [](DeviceStruct& s) { s.adminPassword.clear(); }, 5002},
      {"then CheckSetting", [](DeviceStruct& s) { s.adminName = "abc"; }, 5003},
      {"then the address plan", [](DeviceStruct& s) { s.ipAddress = "192.168.1.0"; }, 5008},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeviceStruct s = valid_fixed();
    c.change(s);
    EXPECT_EQ(c.expected, operation.CheckTypedSetting(s, false));
  }
}

TEST(KeepsCurrentAddress, OnlyAFixedAddressEqualToTheCamerasOwn) {
  DeviceStruct s = valid_fixed();
  EXPECT_TRUE(KeepsCurrentAddress(s, "192.168.1.10"));
  EXPECT_FALSE(KeepsCurrentAddress(s, "192.168.1.11"));
  EXPECT_FALSE(KeepsCurrentAddress(s, "")) << "no current address: nothing to keep";
  s.useFixedIp = false;
  s.useDhcp = true;
  EXPECT_FALSE(KeepsCurrentAddress(s, "192.168.1.10")) << "DHCP gives no fixed address";
}

// The ping stage, through a recording probe.
struct ProbeCase {
  const char* what;
  std::function<void(DeviceStruct&)> change;
  // Copied to operation.sameAddress, which tells CheckSetting that the camera already has this
  // address.
  bool same_address;
  // The probe's answer: true for a free address, false when something replies.
  bool address_free;
  int expected;
  // The addresses expected to reach the probe, in order. An empty list means that it must not be
  // called.
  std::vector<std::string> probed;
};

TEST(CheckSetting, PingStage) {
  const std::vector<ProbeCase> cases = {
      {"free address", [](DeviceStruct&) {}, false, true, 5000, {"192.168.1.10"}},
      {"answering address", [](DeviceStruct&) {}, false, false, 5010, {"192.168.1.10"}},
      {"own address is not probed", [](DeviceStruct&) {}, true, false, 5000, {}},
      {"without gateway",
       [](DeviceStruct& s) { s.defaultGateway.clear(); },
       false,
       false,
       5010,
       {"192.168.1.10"}},
      {"box not ticked",
       [](DeviceStruct& s) { s.skipIfPingAnswers = false; },
       false,
       false,
       5000,
       {}},
      {"DHCP: no probe",
       [](DeviceStruct& s) {
         s.useFixedIp = false;
         s.useDhcp = true;
       },
       false,
       false,
       5000,
       {}},
      {"plan failure first: no probe",
       [](DeviceStruct& s) { s.ipAddress = "192.168.1.0"; },
       false,
       false,
       5008,
       {}},
      {"ping before the DNS rules",
       [](DeviceStruct& s) { s.primaryDns = "8.8.8.0"; },
       false,
       false,
       5010,
       {"192.168.1.10"}},
      {"DNS rules after a free address",
       [](DeviceStruct& s) { s.primaryDns = "8.8.8.0"; },
       false,
       true,
       5014,
       {"192.168.1.10"}},
      {"decimal reading is probed",
       [](DeviceStruct& s) {
         s.ipAddress = "192.168.001.010";
         s.defaultGateway = "192.168.001.001";
       },
       false,
       true,
       5000,
       {"192.168.1.10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CDeviceOperation operation;
    std::vector<std::string> probed;
    const bool free = c.address_free;
    operation.SetPingProbe([&probed, free](const std::string& address) {
      probed.push_back(address);
      return free;
    });
    DeviceStruct s = valid_fixed();
    s.skipIfPingAnswers = true;
    c.change(s);
    EXPECT_EQ(c.expected, operation.CheckSetting(s, c.same_address));
    EXPECT_EQ(c.probed, probed);
  }
}

// Only looks for empty fields, in the order camera, name, password. A one-character name passes
// here and is left to CheckSetting, which would refuse it with 5003.
TEST(CheckSelectionAndCredentials, CameraThenNameThenPassword) {
  struct Stage1 {
    std::string mac, name, password;
    int expected;
  };
  const std::vector<Stage1> cases = {
      {"", "", "", 5007},
      {"00-1a-2b-3c-4d-5e", "", "", 5001},
      {"00-1a-2b-3c-4d-5e", "", "x", 5001},
      {"00-1a-2b-3c-4d-5e", "x", "", 5002},
      {"00-1a-2b-3c-4d-5e", "x", "y", 5000},  // lengths are CheckSetting's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mac + "/" + c.name + "/" + c.password);
    DeviceStruct s;
    s.macAddress = c.mac;
    s.adminName = c.name;
    s.adminPassword = c.password;
    EXPECT_EQ(c.expected, CheckSelectionAndCredentials(s));
  }
}

// Each piece between dots is replaced by its leading decimal digits, or 0 if it has none, so
// 1a.2b.c.4 becomes 1.2.0.4. Neither the range nor the number of pieces is checked: 999 and a
// fifth piece come through. The 16-character text gives an empty result.
TEST(AddressHelpers, NormalizeAddressText) {
  struct Norm {
    std::string in, out;
  };
  const std::vector<Norm> cases = {
      {"010.001.002.003", "10.1.2.3"},
      {"1a.2b.c.4", "1.2.0.4"},
      {"...", "0.0.0.0"},
      {"", "0"},
      {"1.2.3.4.5", "1.2.3.4.5"},
      {"0001.0002.0003.4", ""},
      {"999.1.1.1", "999.1.1.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.out, CDeviceOperation::NormalizeAddressText(c.in));
  }
}

// An address starting with 192 or 200 has its top bit set, so a signed comparison would rank it
// below one starting with 10. Unlike NormalizeAddressText, this reading takes a leading zero as
// octal: 010 equals 8.
TEST(AddressHelpers, CompareAddressValuesIsUnsigned) {
  EXPECT_EQ(1, CDeviceOperation::CompareAddressValues("192.168.1.10", "10.0.0.1"));
  EXPECT_EQ(0, CDeviceOperation::CompareAddressValues("010.0.0.1", "8.0.0.1"));
  EXPECT_EQ(-1, CDeviceOperation::CompareAddressValues("10.0.0.1", "200.0.0.1"));
}

TEST(AddressHelpers, CheckAddressAndDnsDirectly) {
  CDeviceOperation op;
  EXPECT_EQ(5000, op.CheckAddressAndMask("10.0.0.1", "255.0.0.0"));
  EXPECT_EQ(5008, op.CheckAddressAndMask("0.1.2.3", "255.0.0.0"));
  EXPECT_EQ(5000, op.CheckAddressMaskGateway("10.0.0.5", "255.0.0.0", "10.0.0.1"));
  // The last argument says which server is being judged and so selects the code, 5014 for 1 and
  // 5015 for 2.
  EXPECT_EQ(5014, op.CheckDnsAddress("169.254.3.3", 1));
  EXPECT_EQ(5015, op.CheckDnsAddress("169.254.3.3", 2));
  EXPECT_EQ(5000, op.CheckDnsAddress("9.9.9.9", 2));
}

}  // namespace
