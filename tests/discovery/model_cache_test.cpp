// The model cache learns every reply's model, an empty one too (older firmware
// leaves MODEL out, and such a camera must not cost a full search each time); a
// real model heard later replaces an empty one, so a PLR camera first heard without
// its model still gets an upper-case MAC in its requests.
#include "discovery/vexo/model_cache.h"

#include <gtest/gtest.h>

#include "discovery/vexo/messages.h"

namespace {

const std::uint8_t kMac[6] = {0x02, 0x4c, 0x56, 0x00, 0x00, 0x07};

TEST(ModelCache, LearnsEveryModelAndKeepsTheFirstRealOne) {
  struct Case {
    const char* name;
    std::vector<std::string> heard;  // models in the order the replies arrived
    bool known;
    std::string model;
  };
  const Case cases[] = {
      {"nothing heard", {}, false, ""},
      {"only replies without a model", {"", ""}, true, ""},
      {"a real model after an empty one", {"", "PLR-300"}, true, "PLR-300"},
      {"an empty one after a real model", {"PLR-300", ""}, true, "PLR-300"},
      {"the first real model stays", {"LV-100", "PLR-300"}, true, "LV-100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unsi_vexo::model_cache cache;
    for (const auto& model : c.heard)
      cache.remember(kMac, model);
    std::string model = "unchanged";
    EXPECT_EQ(c.known, cache.find(kMac, model));
    EXPECT_EQ(c.known ? c.model : "unchanged", model);
  }
}

TEST(ModelCache, APlrCameraHeardFirstWithoutAModelStillGetsAnUpperCaseMac) {
  unsi_vexo::model_cache cache;
  cache.remember(kMac, "");
  cache.remember(kMac, "PLR-300");
  std::string model;
  ASSERT_TRUE(cache.find(kMac, model));
  EXPECT_EQ("02-4C-56-00-00-07", unsi_vexo::request_mac_text(kMac, model));
}

}  // namespace
