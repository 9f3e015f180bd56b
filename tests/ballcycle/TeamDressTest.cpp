// What each side wears: the match's teams and the kit bought, from the dress
// table of the real scene; and the table's reader, which keeps its order and
// names every fault.
#include <string>
#include <vector>

#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/TeamTexturing.h"
#include "core/DataFileTestSupport.h"
#include "support/CareerTestGame.h"

namespace {

// The dress list is one array for both sides of the game: team looks come first and shop items
// follow from entry 10. Entry reads it by position with at(), so a short table throws instead of
// reading past the end.
class TeamDressTest : public CareerTestGame {
 protected:
  GameManagerCustom& dress() { return *GameManagerCustom::instance; }
  const TeamTexturing& Entry(int index) { return dress().list_DressTextureData.at(static_cast<size_t>(index)); }
  // Searches in table order and returns the first match. An unknown code fails the test but still
  // has to return a reference, so the first entry stands in; the list must therefore hold at least
  // one look.
  const TeamTexturing& Team(const std::string& code) {
    for (const TeamTexturing& look : dress().list_DressTextureData) {
      if (look.TeamName == code) return look;
    }
    ADD_FAILURE() << "no look for " << code;
    return dress().list_DressTextureData.front();
  }
  const TeamMaterials& Player() { return dress().list_DressMaterials[0]; }
  const TeamMaterials& Opponent() { return dress().list_DressMaterials[1]; }
};

TEST_F(TeamDressTest, TheTableHoldsTheTeamsThenTheShopsItems) {
  // Kit item 6 sits at entry 6 + 9 = 15, so the table needs at least 16 entries. This is an ASSERT
  // so that a short table ends the test before the lookups below.
  ASSERT_GE(dress().list_DressTextureData.size(), static_cast<size_t>(TeamTexturing::EntryOfKit(6) + 1));
  EXPECT_EQ(TeamTexturing::EntryOfKit(2), 11) << "item k wears entry k + 9";
  EXPECT_EQ(Entry(0).TeamName, "IND");
  EXPECT_EQ(Entry(TeamTexturing::EntryOfKit(1)).TeamName, "Crimson");
}

TEST_F(TeamDressTest, EachSideWearsItsTeamAndThePlayersSideTheKitBought) {
  struct Case {
    const char* name;
    const char* myTeam;
    // Shop item numbers as the profile stores them; -1 means nothing is worn in that place.
    int shirt, track, bat, accessory;
    bool worldCup;
    // The entries the player's shirt, track pants, bat and cap come from (-1: the team's).
    int shirtFrom, trackFrom, batFrom, capFrom;
  };
  // The expected entries follow item + 9: shirt 2 gives 11, and the full kit 1, 3, 5, 6 gives 10,
  // 12, 14, 15. Item 40 would be entry 49, which has no look, so the shirt falls back to the
  // team's.
  const Case cases[] = {
      {"no shop item worn", "IND", -1, -1, -1, -1, false, -1, -1, -1, -1},
      {"a bought shirt 2", "IND", 2, -1, -1, -1, false, 11, -1, -1, -1},
      {"a whole bought kit", "AUS", 1, 3, 5, 6, false, 10, 12, 14, 15},
      {"the world cup wears the country's own", "IND", 2, 3, 4, 5, true, -1, -1, -1, -1},
      {"an item with no look", "IND", 40, -1, -1, -1, false, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserProfile& p = profile();
    p.MyTeam = c.myTeam;
    p.OppTeam = "ENG";
    p.TshirtID = c.shirt;
    p.TrackID = c.track;
    p.BatID = c.bat;
    p.AccessoryID = c.accessory;
    p.IsTournamentGame = c.worldCup;
    // The profile and the materials carry over from the case before, so a case may ask for looks
    // already worn. The last two cases both end in India's own look, which is why the version is
    // only required not to fall.
    const int before = Player().version;
    dress().setupTeamDress();
    const TeamTexturing& team = Team(c.myTeam);
    // The return type is spelled out so that the lambda hands back the table's entry itself; plain
    // auto would copy it.
    const auto from = [&](int entry) -> const TeamTexturing& { return entry < 0 ? team : Entry(entry); };
    EXPECT_EQ(Player().Shirt(), from(c.shirtFrom).texture_Dress.shirt);
    EXPECT_EQ(Player().Track(), from(c.trackFrom).texture_Dress.track);
    EXPECT_EQ(Player().mat_Bat, from(c.batFrom).texture_Bat);
    EXPECT_EQ(Player().mat_Assesories, from(c.capFrom).texture_Assesories);
    // The face is the team's in every case, even under a whole bought kit.
    EXPECT_EQ(Player().mat_Face, team.texture_Face);
    // The opponent keeps its own team's look whatever items the profile holds.
    EXPECT_EQ(Opponent().Shirt(), Team("ENG").texture_Dress.shirt);
    EXPECT_EQ(Opponent().Track(), Team("ENG").texture_Dress.track);
    // Dressing again in the same looks moves nothing: the figures repaint only on a change.
    const int after = Player().version;
    dress().setupTeamDress();
    EXPECT_EQ(Player().version, after);
    EXPECT_GE(after, before);
  }
}

TEST_F(TeamDressTest, TheMenuDressesTheChosenCountryAndAnUnknownTeamWearsTheNeutralLook) {
  UserProfile& p = profile();
  p.MyTeam = "AUS";  // the last match's: the menus wear the country chosen
  p.PlayerSelectedTeam = "PAK";
  // Shirt 4 is entry 13 while the track pants stay with the country, so one dressing shows both
  // sources at work.
  p.TshirtID = 4;
  p.TrackID = -1;
  dress().setupTeamDress_Shop();
  EXPECT_EQ(Player().Shirt(), Entry(TeamTexturing::EntryOfKit(4)).texture_Dress.shirt);
  EXPECT_EQ(Player().Track(), Team("PAK").texture_Dress.track);

  datafiletest::LogCapture log;
  p.PlayerSelectedTeam = "XYZ";
  // The shirt item has to go as well, or its look would cover the neutral shirt checked below.
  p.TshirtID = -1;
  dress().setupTeamDress_Shop();
  EXPECT_EQ(Player().Shirt(), TeamTexturing::Neutral().texture_Dress.shirt);
  EXPECT_TRUE(log.HasError("no look for the team \"XYZ\""));
}

TEST(TeamTexturingTest, FaultsAreNamedAndTheOrderKept) {
  struct Case {
    const char* name;
    const char* json;
    size_t size;
    const char* logged;  // "" for none
  };
  // All eighteen channels differ, so a colour read into the wrong field shows up as a wrong
  // number.
  const std::string team = R"("shirt": [1, 2, 3], "track": [4, 5, 6], "accessories": [7, 8, 9], "bat": [10, 11, 12], "body": [13, 14, 15], "face": [16, 17, 18])";
  const std::string good = "{\"TeamName\": \"IND\", " + team + "}";
  // Owns the strings that the cases point into through c_str(), so it must outlive them and stay
  // unchanged.
  const std::vector<std::string> texts = {
      "{\"teams\": [" + good + "], \"kit\": [{\"id\": 3, \"TeamName\": \"Red\", " + team + "}]}",
      "{\"teams\": [" + good + ", {\"TeamName\": \"AUS\", \"shirt\": [300, 0, 0]}]}",
      "{\"teams\": [" + good + "], \"kit\": [{\"TeamName\": \"No id\", " + team + "}]}",
      "not json",
  };
  // Kit id 3 lands on entry 3 + 9 = 12, which makes 13 entries although only one team is given.
  // Without a placed item the list is the ten team entries, and text that does not parse gives an
  // empty list.
  const Case cases[] = {
      {"a team and a kit item placed by its id", texts[0].c_str(), 13, ""},
      {"a bad colour", texts[1].c_str(), 10, "scene/TeamDress.json: teams[1]/shirt has a channel"},
      {"a kit item without an id", texts[2].c_str(), 10, "scene/TeamDress.json: kit[0]/id"},
      {"not JSON", texts[3].c_str(), 0, "scene/TeamDress.json is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    datafiletest::LogCapture log;
    const std::vector<TeamTexturing> list = ReadTeamTexturing(c.json, "scene/TeamDress.json");
    EXPECT_EQ(list.size(), c.size);
    if (*c.logged == '\0') {
      EXPECT_EQ(log.ErrorCount(), 0);
    } else {
      EXPECT_TRUE(log.HasError(c.logged));
    }
    // The text that is not JSON leaves no entries to look at. In the other cases entry 1 is either
    // absent from the table or the team with the bad colour, and both must read as neutral.
    if (list.size() > 1) {
      EXPECT_EQ(list[0].TeamName, "IND");
      EXPECT_EQ(list[0].texture_Dress.track, (engine::Color32{4, 5, 6, 255}));
      EXPECT_EQ(list[1].texture_Dress.shirt, TeamTexturing::Neutral().texture_Dress.shirt) << "a faulty or missing entry is neutral";
    }
    // Only the first case reaches this size; the item must sit on its own entry and not directly
    // after the single team.
    if (list.size() == 13) {
      EXPECT_EQ(list[12].TeamName, "Red");
      EXPECT_EQ(list[12].texture_Bat, (engine::Color32{10, 11, 12, 255}));
    }
  }
}

}  // namespace
