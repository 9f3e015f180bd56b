// Kills a process that buys kit and powers in the shop, at random moments,
// and checks every time that the stored profile (and its last good copy) is
// one the game may show: the coins spent are exactly the prices of what it
// holds. A purchase saved in two steps would leave the coins without the
// item, or the item without the coins, whenever a kill fell between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <pugixml.hpp>

#include "core/DataEncryptor.h"
#include "core/DataFileTestSupport.h"
#include "support/CountingProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kStartingCoins = 1000000;
constexpr int kPowerPrice = 80;
constexpr int kKitPrices[] = {75, 100, 100, 100};
constexpr const char* kKit[][2] = {
    {"TshirtID", "OwenedTshirts"}, {"TrackID", "OwenedTracks"}, {"BatID", "OwenedBats"}, {"AccessoryID", "OwenedAccessories"}};
constexpr int kItemsPerCategory = 3;

std::string Template() {
  std::string xml = "<UserData>\n\t<UserLevel value=\"1\" />\n\t<UserSubLevel value=\"a\" />\n";
  xml += "\t<Power id=\"1\" value=\"0\" Desc=\"Three Arrows\" PowerValue=\"" + std::to_string(kPowerPrice) + "\" />\n";
  xml += "\t<CoinValue value=\"" + std::to_string(kStartingCoins) + "\" />\n";
  for (int c = 0; c < 4; ++c) {
    xml += std::string("\t<") + kKit[c][0] + " value=\"-1\" " + kKit[c][1] + "=\"\">\n";
    for (int id = 1; id <= kItemsPerCategory; ++id) {
      xml += "\t\t<Item id=\"" + std::to_string(id) + "\" Price=\"" + std::to_string(kKitPrices[c]) + "\" />\n";
    }
    xml += std::string("\t</") + kKit[c][0] + ">\n";
  }
  return xml + "</UserData>\n";
}

// What a stored copy holds: its coins and the prices of what it owns.
struct Holding {
  long coins = 0;
  long spent = 0;  // the prices of the kit and powers it holds
  int purchases = 0;
  std::string problem;
};

Holding Inspect(const std::string& bytes) {
  Holding h;
  std::string plain;
  bool wasBase64 = false;
  pugi::xml_document doc;
  if (bytes.empty() || !DataEncryptor::TryDecrypt(bytes, plain, wasBase64) || !doc.load_string(plain.c_str())) {
    h.problem = "does not read";
    return h;
  }
  const pugi::xml_node root = doc.document_element();
  h.coins = root.child("CoinValue").attribute("value").as_llong(-1);
  const int powers = root.child("Power").attribute("value").as_int(-1);
  h.spent = static_cast<long>(powers) * kPowerPrice;
  h.purchases = powers;
  for (int c = 0; c < 4; ++c) {
    const std::string owned = root.child(kKit[c][0]).attribute(kKit[c][1]).value();
    const int items = owned.empty() ? 0 : 1 + static_cast<int>(std::count(owned.begin(), owned.end(), ','));
    h.spent += static_cast<long>(items) * kKitPrices[c];
    h.purchases += items;
  }
  return h;
}

TEST(PurchaseKillTest, AKillAtAnyMomentNeverSplitsCoinsFromTheItemBought) {
  datafiletest::ScopedKey key{datafiletest::PackagedKey()};
  datafiletest::TempAssets assets;
  assets.WriteTemplate("DataFiles/UserData", Template());
  // The profile loads all six data files; the other five may be empty.
  for (const char* other : {"GameData", "WheelData", "TournamentData", "TournamentPointData", "ChallengeData"}) {
    assets.WriteTemplate(std::string("DataFiles/") + other, std::string("<") + other + " />\n");
  }
  const std::string dataDir = testsupport::MakeTempDir("ww-purchase-");
  const std::string primary = dataDir + "/UserData.xml";

  std::mt19937 rng(20240612);
  std::uniform_int_distribution<int> purchasesBeforeKill(0, 4);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  const auto deadline = Clock::now() + std::chrono::seconds(40);
  int runs = 0;
  int purchases = 0;
  for (; runs < 120 && Clock::now() < deadline; ++runs) {
    SCOPED_TRACE("run " + std::to_string(runs));
    testsupport::CountingProcess loop("purchase_loop", {"--data-dir", dataDir, "--assets-dir", assets.dir()}, "bought");
    ASSERT_TRUE(loop.started());
    ASSERT_TRUE(loop.WaitForSteps(purchasesBeforeKill(rng))) << "the purchase loop stalled";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ASSERT_FALSE(loop.exitedEarly()) << "the purchase loop died by itself";
    loop.Kill();
    if (!std::filesystem::exists(primary)) continue;  // killed before the profile was first stored
    for (const std::string& copy : {primary, primary + ".bak"}) {
      SCOPED_TRACE(copy);
      const Holding h = Inspect(datafiletest::ReadFile(copy));
      ASSERT_TRUE(h.problem.empty()) << h.problem;
      EXPECT_EQ(h.coins + h.spent, kStartingCoins)
          << h.coins << " coins left with " << h.spent << " coins' worth of kit and powers held";
      if (copy == primary) purchases = h.purchases;
    }
    if (HasFailure()) break;
  }
  EXPECT_GE(runs, 30) << "too few runs to mean anything";
  EXPECT_GT(purchases, 4 * kItemsPerCategory) << "the kit was not all bought and then powers";
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  RecordProperty("runs", runs);
  RecordProperty("purchases", purchases);
}

}  // namespace
