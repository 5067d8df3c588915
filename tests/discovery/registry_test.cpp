/*
 * Checks the object that maps module ids to discovery modules: what it holds from the start, how
 * calls with an unregistered id are answered, and which module wins when an id is registered
 * twice. The duplicate registration works on an object of its own, so the shared instance that
 * other tests inspect is not touched.
 */
#include <gtest/gtest.h>

#include "discovery/result_codes.h"
#include "discovery/unsi.h"
#include "discovery/unsi_impl.h"
#include "discovery/vexo/dm_vexo.h"

namespace {

TEST(Registry, HoldsTheBuiltInCameraModule) {
  const std::vector<unsi::module_info> modules = unsi::instance()->modules();
  // Must stop the test on failure, because modules[0] is read below.
  ASSERT_EQ(1u, modules.size());
  EXPECT_EQ("A8BFEB35-44190CF2-58F3A23D-BC45E981", unsi::to_text(modules[0].id));
  EXPECT_EQ(0xA8BFEB35u, modules[0].id.words[0]);
  EXPECT_EQ(0xBC45E981u, modules[0].id.words[3]);
  EXPECT_EQ("nsi-dm-vexo", modules[0].name);
  EXPECT_EQ("An Vexo discover-module of unsi.", modules[0].description);
  EXPECT_EQ("", modules[0].extra);
  EXPECT_EQ("1.0.0.0", modules[0].version);
  EXPECT_NE(nullptr,
            dynamic_cast<unsi_vexo::dm_vexo*>(unsi::instance()->find_module(modules[0].id).get()));
}

TEST(Registry, InstanceIsCreatedOnce) {
  EXPECT_EQ(unsi::instance().get(), unsi::instance().get());
  EXPECT_EQ(unsi::instance().get(), unsi::unsi::instance().get());
}

TEST(Registry, UnknownModuleGivesNoModule) {
  const unsi::module_id unknown{{1, 2, 3, 4}};
  const std::shared_ptr<unsi::unsi> framework = unsi::instance();
  const unsi::ip_address any;
  unsi::network_setting setting;
  unsi::time_setting time;
  EXPECT_EQ(unsi::result_no_module, framework->set_network(unknown, any, setting));
  EXPECT_EQ(unsi::result_no_module, framework->reboot(unknown, any, setting));
  EXPECT_EQ(unsi::result_no_module, framework->set_time(unknown, any, time));
  EXPECT_EQ(unsi::result_no_module,
            framework->search([](const unsi::device_info&, void*) { return true; }, nullptr,
                              unknown, any, 1));
  // Unlike the calls above, this one returns 0 for an unknown id, even without a callback.
  EXPECT_EQ(0, framework->search_reserved(nullptr, nullptr, unknown, any, 1));
  EXPECT_EQ(nullptr, framework->find_module(unknown));
}

TEST(Registry, FactoryMakesOnlyTheCameraModule) {
  unsi::module_info descriptor = unsi::builtin_module_info();
  EXPECT_NE(nullptr, unsi::create_module(descriptor));
  // Only the id changes, by one bit: 0xBC45E981 becomes 0xBC45E980. Name and version still match,
  // so the id alone decides.
  descriptor.id.words[3] ^= 1;
  EXPECT_EQ(nullptr, unsi::create_module(descriptor));
}

TEST(Registry, FirstModuleUnderAnIdStays) {
  unsi::unsi_impl framework;
  const unsi::module_id id = unsi::builtin_module_id();
  // A new unsi_impl must already hold the built-in module; a null here would leave the duplicate
  // below nothing to compete with.
  const std::shared_ptr<unsi::dm> first = framework.find_module(id);
  framework.register_module(unsi::builtin_module_info(), std::make_shared<unsi_vexo::dm_vexo>());
  EXPECT_EQ(first, framework.find_module(id));
}

}  // namespace
