// Fixture for the live search over real UDP: the lab, a recorder for the entry
// point callbacks, and a search that is always stopped before the lab goes.
#pragma once

#include "discovery/unsi_entry.h"
#include "tests/net/search_events.h"
#include "tests/support/netns_lab.h"

namespace lorvane::test {

class SearchLab : public NetnsLab {
 protected:
  void TearDown() override {
    unsi_stop_search();
    NetnsLab::TearDown();
  }

  const unsi_address every_adapter_ = ipv4(0, 0, 0, 0);
  SearchEvents events_;
};

class TwoAdapterSearchLab : public SearchLab {
 protected:
  int adapters() const override { return 2; }
};

}  // namespace lorvane::test
