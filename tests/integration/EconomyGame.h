#pragma once
// The economy tests' returning player: a private directory whose profile
// document is written as plain XML (the game accepts it as it is and stores
// it encrypted at its next save) with the level, coins, power stocks and kit
// a test needs; the stored profile read back, decrypted; and one ball played
// under the automation driver with a power spent before the tap.
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "CareerMatch.h"
#include "core/DataFileTestSupport.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace economy {

using careermatch::json;
using livegame::LiveGame;

constexpr std::array<const char*, 5> kPowerNames{"Three Arrows", "Super Shot", "Double Up", "Extra Ball", "Misfield"};
constexpr std::array<int, 5> kPowerPrices{80, 150, 100, 120, 60};
constexpr std::array<int, 4> kKitPrices{75, 100, 100, 100};  // T-shirts, track pants, bats, accessories
constexpr std::array<const char*, 4> kKitElements{"TshirtID", "TrackID", "BatID", "AccessoryID"};
constexpr std::array<const char*, 4> kOwnedAttributes{"OwenedTshirts", "OwenedTracks", "OwenedBats", "OwenedAccessories"};
constexpr int kKitItems = 6;

struct Kit {
  int selected = -1;
  std::string owned;
  std::string items;  // the Item elements; empty: six at the category's price
};

struct ProfileSetup {
  int level = 1;
  std::string subLevel = "a";
  int coins = 250;
  std::array<int, 5> stocks{3, 2, 2, 1, 1};
  std::array<Kit, 4> kit;
  std::string powers;  // the Power elements; empty: the five of kPowerNames with `stocks`
};

inline std::string Items(int price) {
  std::string items;
  for (int id = 1; id <= kKitItems; ++id) {
    items += "    <Item id=\"" + std::to_string(id) + "\" Price=\"" + std::to_string(price) + "\" />\n";
  }
  return items;
}

inline std::string ProfileXml(const ProfileSetup& p) {
  std::string xml = "<UserData>\n  <UserLevel value=\"" + std::to_string(p.level) + "\" />\n  <UserSubLevel value=\"" +
                    p.subLevel + "\" />\n  <Powers>\n";
  if (p.powers.empty()) {
    for (int i = 0; i < 5; ++i) {
      xml += "    <Power id=\"" + std::to_string(i + 1) + "\" value=\"" + std::to_string(p.stocks[i]) + "\" Desc=\"" +
             kPowerNames[i] + "\" PowerValue=\"" + std::to_string(kPowerPrices[i]) + "\" />\n";
    }
  } else {
    xml += p.powers;
  }
  xml += "  </Powers>\n  <CoinValue value=\"" + std::to_string(p.coins) + "\" />\n  <TrophyValue value=\"0\" />\n";
  for (size_t c = 0; c < 4; ++c) {
    const Kit& kit = p.kit[c];
    xml += std::string("  <") + kKitElements[c] + " value=\"" + std::to_string(kit.selected) + "\" " +
           kOwnedAttributes[c] + "=\"" + kit.owned + "\">\n" + (kit.items.empty() ? Items(kKitPrices[c]) : kit.items) +
           "  </" + kKitElements[c] + ">\n";
  }
  return xml + "  <ChallengeLevel value=\"1\" />\n</UserData>\n";
}

// A returning player (team IND) with this profile, before the game starts.
inline void PreparePlayer(const std::string& dataDir, const ProfileSetup& setup) {
  testsupport::MakeReturningPlayer(dataDir);
  datafiletest::WriteFile(std::string(dataDir) + "/UserData.xml", ProfileXml(setup));
}

// A test's returning players, each in a directory of its own, removed at the end.
class EconomyTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& dir : dirs_) {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  }
  // A new player's directory holding this profile.
  const std::string& NewPlayer(const ProfileSetup& setup, const std::string& prefix) {
    PreparePlayer(NewDirectory(prefix), setup);
    return dirs_.back();
  }
  // An empty directory, removed after the test (and after what ran in it).
  const std::string& NewDirectory(const std::string& prefix) {
    dirs_.push_back(testsupport::MakeTempDir(prefix));
    return dirs_.back();
  }
  const std::string& LastPlayer() const { return dirs_.back(); }

 private:
  std::vector<std::string> dirs_;
};

// The profile document as stored, decrypted (or as written, when the game
// never saved it); empty when it does not read.
inline pugi::xml_document StoredProfile(const std::string& dataDir) {
  pugi::xml_document doc;
  const std::string bytes = datafiletest::ReadFile(dataDir + "/UserData.xml");
  if (bytes.rfind("<", 0) == 0) {
    doc.load_string(bytes.c_str());
    return doc;
  }
  std::string plain;
  bool wasBase64 = false;
  DataEncryptor::SetKey(datafiletest::PackagedKey());
  if (DataEncryptor::TryDecrypt(bytes, plain, wasBase64)) doc.load_string(plain.c_str());
  return doc;
}

inline int StoredCoins(const pugi::xml_document& doc) {
  return doc.document_element().child("CoinValue").attribute("value").as_int(-1);
}

inline int StoredStock(const pugi::xml_document& doc, int id) {
  for (pugi::xpath_node found : doc.select_nodes("//Power")) {
    if (found.node().attribute("id").as_int() == id) return found.node().attribute("value").as_int(-1);
  }
  return -1;
}

inline int Stock(const json& state, int id) {
  for (const json& power : state["profile"]["powers"]) {
    if (power["id"] == id) return power["count"];
  }
  return -1;
}

inline const json* BarPower(const json& state, int id) {
  for (const json& power : state["powerBar"]["powers"]) {
    if (power["id"] == id) return &power;
  }
  return nullptr;
}

inline std::string PowerButton(int id) { return "Canvas/GamePlayCanvas/ShotSelectionCircle/Powers/Bar/Power-" + std::to_string(id); }

// Waits for the next wheel and for the input gate that its showing closes.
inline std::optional<json> ReadyWheel(LiveGame& game) {
  std::optional<json> shown = careermatch::WaitForWheelOrResult(game);
  if (!shown || careermatch::OnStack(*shown, "LevelCompleteScreen")) return shown;
  for (int i = 0; i < 20 && !game.State()["canInput"].get<bool>(); ++i) game.Wait(0.05);
  return game.State();
}

// Where to tap on the wheel of a state: nullopt when it offers nothing wanted.
using Chooser = std::function<std::optional<careermatch::Aim>(const json& state)>;

// The first part labelled with one of the labels, in the order given.
inline Chooser AimAtAny(std::vector<std::string> labels) {
  return [labels](const json& state) -> std::optional<careermatch::Aim> {
    for (const std::string& label : labels) {
      if (std::optional<careermatch::Aim> aim = careermatch::AimAt(state["wheel"], label)) return aim;
    }
    return std::nullopt;
  };
}

struct Ball {
  json shown;      // the wheel as it came, before any power
  json beforeTap;  // after the power, when the tap was aimed
  json tapped;     // right after the tap
  json after;      // at the next wheel or the result
  bool catchDropped = false;  // a dropped catch was seen while the ball was staged
};

// Spends `power` (0: none) on the wheel showing, taps where `choose` says
// (else a second after the earliest tap), and follows the ball to its end.
inline std::optional<Ball> PlayBall(LiveGame& game, int power, const Chooser& choose, int fps = 60) {
  Ball ball;
  std::optional<json> shown = ReadyWheel(game);
  if (!shown || careermatch::OnStack(*shown, "LevelCompleteScreen")) {
    ADD_FAILURE() << "no wheel to play a ball on";
    return std::nullopt;
  }
  ball.shown = *shown;
  if (power > 0 && !game.Press(PowerButton(power))) {
    ADD_FAILURE() << "power " << power << " was not taken";
    return std::nullopt;
  }
  ball.beforeTap = game.State();
  const std::optional<careermatch::Aim> aim = choose(ball.beforeTap);
  careermatch::TapAfterSweepBegan(game, ball.beforeTap, aim ? aim->delay : careermatch::kEarliestTap + 1.0, fps);
  ball.tapped = game.State();
  for (double waited = 0.0; waited < 60.0; waited += 0.25) {
    const json now = game.State();
    ball.catchDropped = ball.catchDropped || now["field"].value("catchDropped", false);
    const bool nextWheel = now["delivery"].value("isRotateArrow", false) && now["wheel"].value("isTurning", false);
    if (careermatch::OnStack(now, "LevelCompleteScreen") || nextWheel) {
      ball.after = now;
      return ball;
    }
    game.Wait(0.25);
  }
  ADD_FAILURE() << "the ball never ended";
  return std::nullopt;
}

}  // namespace economy
