// The shop under the automation driver: buying kit and powers at their
// prices from the data, "NoCoinScreen" with nothing changed when the coins
// are short, selecting owned kit, the kit worn on the menu and in the next
// match, and items with bad data left out with a log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EconomyGame.h"
#include "GameProcess.h"
#include "ModeMatch.h"
#include "support/CloudServiceProcess.h"
#include "support/TestEngine.h"

namespace {

using namespace economy;
using careermatch::TextAt;

constexpr const char* kShop = "Canvas/ShopScreen/";

std::string KitRow(const char* panel, int id) {
  return std::string(kShop) + panel + "/ScrollPanel/ScrollContent/Item-" + std::to_string(id);
}
std::string PowerRow(int id) {
  return std::string(kShop) + "PowerPanel/ScrollPanel/ScrollContent/Power-" + std::to_string(id);
}

// The colour a kit look of scene/TeamDress.json gives a region, as [r, g, b].
json Look(const std::string& list, const std::string& key, const std::string& value, const char* region) {
  const json table = json::parse(datafiletest::ReadFile(std::string(WW_ASSETS_DIR) + "/scene/TeamDress.json"));
  for (const json& entry : table[list]) {
    if (entry.contains(key) && entry[key].dump() == value) return entry[region];
  }
  ADD_FAILURE() << "no " << list << " look with " << key << " " << value;
  return json();
}
json KitLook(int id, const char* region) { return Look("kit", "id", std::to_string(id), region); }
json TeamLook(const std::string& team, const char* region) { return Look("teams", "TeamName", json(team).dump(), region); }

class ShopTest : public EconomyTest {
 protected:
  std::unique_ptr<LiveGame> LaunchInShop(const ProfileSetup& setup) {
    auto game = std::make_unique<LiveGame>(NewPlayer(setup, "ww-shop-"), std::vector<std::string>{"--seed", "3"});
    EXPECT_TRUE(game->Press("Canvas/MainBG/Btn-Store"));
    EXPECT_EQ(game->State()["screens"], json({"MainBG", "ShopScreen"}));
    // It always opens on the powers.
    EXPECT_TRUE(careermatch::Shown(*game, std::string(kShop) + "PowerPanel"));
    for (const char* kit : {"TShirtPanel", "TrackPanel", "BatPanel", "AccessoryPanel"}) {
      EXPECT_FALSE(careermatch::Shown(*game, std::string(kShop) + kit)) << kit;
    }
    return game;
  }
};

using LiveCheck = std::function<void(LiveGame&, const json& state)>;
using StoredCheck = std::function<void(const pugi::xml_document& stored)>;

struct Purchase {
  const char* name;
  ProfileSetup setup;
  const char* tab;  // the tab button, "" to stay on the power tab
  std::string press;
  bool taken;    // the press reaches the shop (a locked power's does not)
  bool noCoins;  // "NoCoinScreen" comes up
  int coinsAfter;
  LiveCheck live;      // on the screen and in the state, before the game ends
  StoredCheck stored;  // in the profile it stored, after it ended
};

ProfileSetup Coins(int coins, int level = 1) {
  ProfileSetup setup;
  setup.coins = coins;
  setup.level = level;
  return setup;
}

ProfileSetup OwningShirts(const std::string& owned, int selected) {
  ProfileSetup setup = Coins(100);
  setup.kit[0] = {selected, owned, ""};
  return setup;
}

const pugi::xml_node Entry(const pugi::xml_document& stored, const char* element) {
  return stored.document_element().child(element);
}

TEST_F(ShopTest, PurchasesSpendTheirPriceOrShowNoCoinScreenWithNothingChanged) {
  const LiveCheck nothingWorn = [](LiveGame&, const json& state) { EXPECT_EQ(state["profile"]["TshirtID"], -1); };
  const StoredCheck nothingStored = [](const pugi::xml_document& stored) {
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(StoredStock(stored, id), ProfileSetup().stocks[id - 1]) << "power " << id;
    EXPECT_STREQ(Entry(stored, "TshirtID").attribute("OwenedTshirts").value(), "");
  };
  const Purchase cases[] = {
      {"a T-shirt for exactly its price", Coins(75), "Btn-Tshirt", KitRow("TShirtPanel", 2) + "/Btn-Buy", true, false, 0,
       [](LiveGame& g, const json& state) {
         EXPECT_EQ(state["profile"]["TshirtID"], 2);
         EXPECT_EQ(TextAt(g, KitRow("TShirtPanel", 2) + "/Btn-Buy/Txt-Selected"), "SELECTED");
         EXPECT_FALSE(careermatch::Shown(g, KitRow("TShirtPanel", 2) + "/Btn-Buy/Txt-Coin"));
       },
       [](const pugi::xml_document& stored) {
         EXPECT_EQ(Entry(stored, "TshirtID").attribute("value").as_int(), 2);
         EXPECT_STREQ(Entry(stored, "TshirtID").attribute("OwenedTshirts").value(), "2");
       }},
      {"track pants for exactly their price", Coins(100), "Btn-Track", KitRow("TrackPanel", 4) + "/Btn-Buy", true, false,
       0, [](LiveGame&, const json& state) { EXPECT_EQ(state["profile"]["TrackID"], 4); },
       [](const pugi::xml_document& stored) {
         EXPECT_STREQ(Entry(stored, "TrackID").attribute("OwenedTracks").value(), "4");
       }},
      {"a power for a coin more than its price", Coins(81), "", PowerRow(1) + "/Btn-Buy", true, false, 1,
       [](LiveGame& g, const json& state) {
         EXPECT_EQ(Stock(state, 1), 4);
         EXPECT_EQ(TextAt(g, PowerRow(1) + "/MainPanel/Img-Power/PowerCountBG/Txt-Count"), "4");
       },
       [](const pugi::xml_document& stored) { EXPECT_EQ(StoredStock(stored, 1), 4); }},
      {"a power for exactly its price", Coins(80), "", PowerRow(1) + "/Btn-Buy", true, true, 80, nothingWorn,
       nothingStored},
      {"a T-shirt a coin short", Coins(74), "Btn-Tshirt", KitRow("TShirtPanel", 1) + "/Btn-Buy", true, true, 74,
       nothingWorn, nothingStored},
      {"a locked power", Coins(1000), "", PowerRow(2) + "/Btn-Buy", false, false, 1000, nothingWorn, nothingStored},
      {"an owned T-shirt", OwningShirts("1,3", 1), "Btn-Tshirt", KitRow("TShirtPanel", 3) + "/Btn-Buy", true, false, 100,
       [](LiveGame& g, const json& state) {
         EXPECT_EQ(state["profile"]["TshirtID"], 3) << "worn now";
         EXPECT_EQ(TextAt(g, KitRow("TShirtPanel", 3) + "/Btn-Buy/Txt-Selected"), "SELECTED");
         EXPECT_EQ(TextAt(g, KitRow("TShirtPanel", 1) + "/Btn-Buy/Txt-Selected"), "SELECT");
         EXPECT_EQ(TextAt(g, KitRow("TShirtPanel", 2) + "/Btn-Buy/Txt-Coin"), "75");
       },
       [](const pugi::xml_document& stored) {
         // Selecting is not stored: a restart wears the last one bought.
         EXPECT_EQ(Entry(stored, "TshirtID").attribute("value").as_int(), 1);
         EXPECT_STREQ(Entry(stored, "TshirtID").attribute("OwenedTshirts").value(), "1,3");
       }},
  };
  for (const Purchase& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = LaunchInShop(c.setup);
    LiveGame& g = *game;
    if (*c.tab != '\0') {
      ASSERT_TRUE(g.Press(std::string(kShop) + "Tabs/" + c.tab));
    }
    EXPECT_EQ(g.Press(c.press), c.taken);
    const json state = g.State();
    EXPECT_EQ(state["profile"]["CoinBalance"], c.coinsAfter);
    EXPECT_EQ(state["screens"].back(), c.noCoins ? "NoCoinScreen" : "ShopScreen");
    c.live(g, state);
    if (c.noCoins) {
      ASSERT_TRUE(g.Press("Canvas/NoCoinScreen/MainContent/Btn-OK"));
      EXPECT_EQ(g.State()["screens"].back(), "ShopScreen");
    }
    game.reset();  // the game ends; what it stored is what the next start shows
    const pugi::xml_document stored = StoredProfile(LastPlayer());
    ASSERT_TRUE(stored.document_element()) << "the stored profile does not read";
    EXPECT_EQ(StoredCoins(stored), c.coinsAfter);
    c.stored(stored);
  }
}

// Bought kit is worn by the drawn batsman of the menus and by the player's
// side in the next match; the other side wears its team.
TEST_F(ShopTest, TheKitBoughtIsWornOnTheMenuAndInTheNextMatch) {
  auto game = LaunchInShop(Coins(1000));
  LiveGame& g = *game;
  ASSERT_TRUE(g.Press(std::string(kShop) + "Tabs/Btn-Tshirt"));
  ASSERT_TRUE(g.Press(KitRow("TShirtPanel", 3) + "/Btn-Buy"));
  ASSERT_TRUE(g.Press(std::string(kShop) + "Tabs/Btn-Bat"));
  ASSERT_TRUE(g.Press(KitRow("BatPanel", 2) + "/Btn-Buy"));
  const json inShop = g.State();
  EXPECT_EQ(inShop["profile"]["CoinBalance"], 1000 - 75 - 100);
  const json& preview = inShop["dress"]["figures"]["Canvas/ShopScreen/Img-Batsman"];
  EXPECT_EQ(preview["shirt"], KitLook(3, "shirt"));
  EXPECT_EQ(preview["bat"], KitLook(2, "bat"));
  EXPECT_EQ(preview["track"], TeamLook("IND", "track")) << "no track pants bought: the team's own";

  ASSERT_TRUE(g.Press(std::string(kShop) + "Btn-Back"));
  const json menu = g.State();
  ASSERT_EQ(menu["screens"], json({"MainBG"}));
  EXPECT_EQ(menu["dress"]["figures"]["Canvas/MainBG/Img-Batsman"]["shirt"], KitLook(3, "shirt"));

  ASSERT_TRUE(g.Press("Canvas/MainBG/Btn-Career"));
  careermatch::StartSubLevel(g, 1, "a");
  const json match = g.State();
  const json& player = match["dress"]["materials"][0];
  const json& opponent = match["dress"]["materials"][1];
  EXPECT_EQ(player["shirt"], KitLook(3, "shirt"));
  EXPECT_EQ(player["bat"], KitLook(2, "bat"));
  EXPECT_EQ(player["track"], TeamLook("IND", "track"));
  EXPECT_EQ(player["accessories"], TeamLook("IND", "accessories"));
  const std::string opp = match["innings"]["OppTeam"];
  EXPECT_EQ(opponent["shirt"], TeamLook(opp, "shirt"));
  EXPECT_EQ(opponent["track"], TeamLook(opp, "track"));
}

// Whichever mode starts the match, the player's side wears the kit selected
// and the other side its own team. The live match of the day comes from the
// cloud service: one runs on loopback with the packaged match loaded.
TEST_F(ShopTest, EveryModesMatchDressesBothSides) {
  const std::string cloud = NewDirectory("ww-shop-cloud-");
  const std::string load = std::string(WW_CLOUD_BINARY) + " load-live " + WW_ASSETS_DIR +
                           "/cloud/live-match.json --data-dir " + cloud + " > /dev/null";
  ASSERT_EQ(std::system(load.c_str()), 0);
  testsupport::CloudServiceProcess service(cloud);
  const struct {
    const char* mode;
    const char* menuButton;
    std::string start;  // empty: the menu's button starts the match
  } starts[] = {
      {"career", "Canvas/MainBG/Btn-Career", careermatch::LadderButton(1, "a")},
      {"challenge", "Canvas/MainBG/Btn-Challenge", modematch::ChallengeEntry(1)},
      {"free play", "Canvas/MainBG/Btn-FreePlay", "Canvas/FreePlayScreen/Card-3/Btn-Play"},
      {"live match", "Canvas/MainBG/Btn-Live", ""},
  };
  for (const auto& c : starts) {
    SCOPED_TRACE(c.mode);
    const std::string dir = NewPlayer(OwningShirts("2,4", 4), "ww-shop-");
    std::ofstream(dir + "/settings.json") << json{{"cloudBaseUrl", service.url()}}.dump();
    LiveGame g(dir, {"--seed", "3"});
    if (c.start.empty()) {
      // The button plays the match once the service's values have come in
      // (network answers take real time); until then it says there is none.
      for (int tries = 0; tries < 10 && !careermatch::OnStack(g.State(), "GamePlayCanvas"); ++tries) {
        if (g.State()["screens"] != json({"MainBG"})) g.Do("back");
        ASSERT_TRUE(g.Press(c.menuButton));
        g.Do("wait 1.5 real");
      }
    } else {
      ASSERT_TRUE(g.Press(c.menuButton));
      ASSERT_TRUE(g.Press(c.start));
    }
    g.Wait(0.5);
    const json match = g.State();
    ASSERT_TRUE(careermatch::OnStack(match, "GamePlayCanvas"));
    const json& player = match["dress"]["materials"][0];
    const json& opponent = match["dress"]["materials"][1];
    const std::string mine = match["innings"]["MyTeam"];
    const std::string opp = match["innings"]["OppTeam"];
    EXPECT_EQ(player["shirt"], KitLook(4, "shirt"));
    EXPECT_EQ(player["track"], TeamLook(mine, "track")) << "for " << mine;
    EXPECT_EQ(opponent["shirt"], TeamLook(opp, "shirt")) << "against " << opp;
    EXPECT_EQ(opponent["track"], TeamLook(opp, "track")) << "against " << opp;
  }
}

// A damaged item is left out, named in the log by file, element and field;
// the shop still opens and no coins move. (A power whose field is missing or
// not a number makes the whole stored profile damaged, which its last good
// copy replaces; a power out of range reaches the shop's reader.)
TEST_F(ShopTest, ItemsWithBadDataAreLeftOutAndLogged) {
  ProfileSetup setup = Coins(500, 5);
  setup.kit[0].items =
      "    <Item id=\"1\" Price=\"75\" />\n    <Item id=\"2\" />\n    <Item id=\"x\" Price=\"75\" />\n"
      "    <Item id=\"4\" Price=\"-5\" />\n    <Item id=\"1\" Price=\"10\" />\n    <Item id=\"6\" Price=\"75\" />\n";
  setup.powers =
      "    <Power id=\"1\" value=\"3\" Desc=\"Three Arrows\" PowerValue=\"80\" />\n"
      "    <Power id=\"2\" value=\"2\" Desc=\"Super Shot\" PowerValue=\"-5\" />\n"
      "    <Power id=\"-3\" value=\"2\" Desc=\"Double Up\" PowerValue=\"100\" />\n"
      "    <Power id=\"4\" value=\"1\" Desc=\"Extra Ball\" PowerValue=\"120\" />\n"
      "    <Power id=\"5\" value=\"1\" Desc=\"Misfield\" PowerValue=\"60\" />\n";
  const std::string dir = NewPlayer(setup, "ww-shop-");
  const std::string rows = std::string("ui ") + kShop + "TShirtPanel/ScrollPanel/ScrollContent";
  const gameprocess::Result run = gameprocess::Run(gameprocess::HeadlessArgs(dir),
                                                   {"press Canvas/MainBG/Btn-Store", "ui " + PowerRow(2),
                                                    "ui " + PowerRow(3), "ui " + PowerRow(4),
                                                    std::string("press ") + kShop + "Tabs/Btn-Tshirt", rows, "state", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.answers.size(), 8u) << run.log;
  EXPECT_TRUE(run.answers[0]["taken"]);
  EXPECT_FALSE(run.answers[1]["ok"]) << "a power with a price below 0 has a row";
  EXPECT_FALSE(run.answers[2]["ok"]) << "a power with an id below 0 has a row";
  EXPECT_TRUE(run.answers[3]["ok"]);
  std::vector<std::string> listed;
  for (const json& node : run.answers[5]["ui"]) {
    const std::string name = node.value("name", "");
    if (name.rfind("Item-", 0) == 0) listed.push_back(name);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"Item-1", "Item-6"}));
  EXPECT_EQ(run.answers[6]["state"]["profile"]["CoinBalance"], 500);
  for (const char* line : {"UserData.xml: TshirtID/Item[2]/Price is missing", "UserData.xml: TshirtID/Item[3]/id",
                           "UserData.xml: TshirtID/Item[4]/Price", "UserData.xml: TshirtID/Item[5]/id 1 repeats",
                           "UserData.xml: element Power: attribute PowerValue is -5",
                           "UserData.xml: element Power: attribute id is -3"}) {
    EXPECT_NE(run.log.find(line), std::string::npos) << "no log line " << line << "\n" << run.log;
  }
}

}  // namespace
