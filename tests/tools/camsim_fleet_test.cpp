#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "tools/camsim/fleet.h"

namespace camsim {
namespace {

TEST(CamsimFleet, TenThousandDistinctCamerasFromOptions) {
  FleetOptions options;
  options.count = 10'000;
  options.first_ip = "10.0.0.1";
  options.http_port = 8000;
  options.http_port_step = 1;
  const Fleet fleet = Fleet::from_options(options);
  ASSERT_EQ(10'000u, fleet.cameras().size());
  // A set drops duplicates, so a size equal to the camera count proves that no two cameras share
  // the value. The ports run from 8000 to 17999 and so stay within 16 bits.
  std::set<Mac> macs;
  std::set<std::uint32_t> addresses;
  std::set<std::string> serials;
  std::set<std::uint16_t> ports;
  std::size_t plr = 0;
  for (const auto& c : fleet.cameras()) {
    macs.insert(c.mac);
    addresses.insert(c.ipv4);
    serials.insert(c.serial);
    ports.insert(c.http_port);
    plr += c.model.starts_with("PLR") ? 1 : 0;
  }
  EXPECT_EQ(10'000u, macs.size());
  EXPECT_EQ(10'000u, addresses.size());
  EXPECT_EQ(10'000u, serials.size());
  EXPECT_EQ(10'000u, ports.size());
  EXPECT_GT(plr, 0u);
  // Numbering starts at 1 and is written in hexadecimal: camera 10000 is 0x2710, hence the ending
  // "27-10".
  EXPECT_EQ("02-4c-56-00-00-01", mac_text(fleet.cameras().front().mac));
  EXPECT_EQ("02-4c-56-00-27-10", mac_text(fleet.cameras().back().mac));
}

TEST(CamsimFleet, FindsByMacTextInEitherCase) {
  FleetOptions options;
  options.count = 3;
  Fleet fleet = Fleet::from_options(options);
  // Must be an ASSERT, since the next line dereferences the result of a lookup for the same
  // camera.
  ASSERT_NE(nullptr, fleet.find("02-4C-56-00-00-02"));
  EXPECT_EQ("SN000002", fleet.find("02-4c-56-00-00-02")->serial);
  EXPECT_EQ(nullptr, fleet.find("02-4c-56-00-00-04"));
  EXPECT_EQ(nullptr, fleet.find("garbage"));
}

TEST(CamsimFleet, JsonOverridesPerCameraAndKeepsOptionDefaults) {
  FleetOptions options;
  options.admin_password = "from-option";
  // The first entry brings its own password; the second has none and must take the one from the
  // options.
  const Fleet fleet = Fleet::from_json(R"({"cameras": [
      {"mac": "00-1A-2B-3C-4D-5E", "model": "PLR-9", "admin_password": "own",
       "reply": "broadcast", "extra": [["CH", "3"], ["INFO", "x"]]},
      {"ip": "10.9.9.9", "dhcp": true, "mute_commands": true}
    ]})",
                                       options);
  ASSERT_EQ(2u, fleet.cameras().size());
  const Camera& first = fleet.cameras()[0];
  EXPECT_EQ("00-1a-2b-3c-4d-5e", mac_text(first.mac));
  EXPECT_EQ("PLR-9", first.model);
  EXPECT_EQ("own", first.admin_password);
  EXPECT_EQ(ReplyMode::broadcast, first.reply);
  EXPECT_EQ((Fields{{"CH", "3"}, {"INFO", "x"}}), first.extra);
  const Camera& second = fleet.cameras()[1];
  EXPECT_EQ("10.9.9.9", ipv4_text(second.ipv4));
  EXPECT_TRUE(second.dhcp);
  EXPECT_TRUE(second.mute_commands);
  EXPECT_EQ("from-option", second.admin_password);
}

TEST(CamsimFleet, ANullModelOrTheOptionLeavesTheModelOut) {
  FleetOptions options;
  const Fleet fleet = Fleet::from_json(
      R"([{"mac": "00-00-00-00-00-01", "model": null}, {"mac": "00-00-00-00-00-02"}])", options);
  EXPECT_FALSE(fleet.cameras()[0].sends_model);
  EXPECT_TRUE(fleet.cameras()[1].sends_model);
  options.no_model = true;
  options.count = 2;
  const Fleet generated = Fleet::from_options(options);
  for (const Camera& c : generated.cameras())
    EXPECT_FALSE(c.sends_model);
  const Fleet named = Fleet::from_json(R"([{"model": "LV-7"}])", options);
  EXPECT_TRUE(named.cameras()[0].sends_model) << "a model given in the file is sent";
}

TEST(CamsimFleet, BadInputIsRefusedWithAMessage) {
  const FleetOptions options;
  // Several ports would look valid after a careless conversion to 16 bits: 70000 would wrap to
  // 4464, -80 to 65456, and 80.5 would be cut to 80. The two huge numbers do not fit a 64-bit
  // integer either, so the range has to be checked before converting.
  const std::vector<std::pair<const char*, std::string>> bad_json = {
      {"not JSON", "{"},
      {"no cameras", R"({"x": 1})"},
      {"empty list", "[]"},
      {"duplicate MAC", R"([{"mac": "00-00-00-00-00-01"}, {"mac": "00-00-00-00-00-01"}])"},
      {"bad MAC", R"([{"mac": "00-00"}])"},
      {"bad reply mode", R"([{"reply": "multicast"}])"},
      {"wrong type", R"([{"http_port": "eighty"}])"},
      {"port out of range", R"([{"http_port": 70000}])"},
      {"port beyond any integer", R"([{"http_port": 8e96}])"},
      {"port past 64 bits", R"([{"http_port": 80888888888888888888888}])"},
      {"fractional port", R"([{"http_port": 80.5}])"},
      {"negative port", R"([{"http_port": -80}])"},
  };
  for (const auto& [name, text] : bad_json) {
    SCOPED_TRACE(name);
    EXPECT_THROW(Fleet::from_json(text, options), std::invalid_argument);
  }
  FleetOptions too_many = options;
  // Five fixed bytes leave one for the camera number, at most 256 values, too few for 300 cameras.
  too_many.mac_prefix = "02-4c-56-00-00";
  too_many.count = 300;
  EXPECT_THROW(Fleet::from_options(too_many), std::invalid_argument);
  FleetOptions bad_ip = options;
  bad_ip.first_ip = "10.0.0";
  EXPECT_THROW(Fleet::from_options(bad_ip), std::invalid_argument);
}

}  // namespace
}  // namespace camsim
