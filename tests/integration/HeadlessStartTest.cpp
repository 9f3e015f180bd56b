// A headless start on an empty private directory, and restarts on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "GameProcess.h"
#include "app/Game.h"
#include "core/DataEncryptor.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

namespace fs = std::filesystem;

// Starts the game on a private directory, looks at what it stored and shown, then starts it again
// to see what survived. Most starts launch the real binary with its commands queued on standard
// input and read its JSON answers, so state passes between runs through the files in `dir_` alone.
// An in-process `Game` on the same directory lets a test change the profile directly between such
// runs. The order of runs within a test matters, because a later run builds on the directory an
// earlier one left. The free helpers compare a decrypted data file with its packaged template.
struct DataFile {
  const char* stored;
  const char* templateName;
};
const DataFile kDataFiles[] = {
    {"UserData.xml", "UserData"},
    {"GameData.xml", "GameData"},
    {"WheelData.xml", "WheelData"},
    {"ChallengeData.xml", "ChallengeData"},
    {"TournamentData.xml", "TournamentData"},
    {"TournamentPointData.xml", "TournamentPointData"},
};

// Reads the key from the packaged settings at run time, so the test follows a change of key. A
// missing file or entry throws and fails the test instead of yielding an empty key.
std::string KeyFromSettings() {
  std::ifstream in(std::string(WW_ASSETS_DIR) + "/settings.json");
  return nlohmann::json::parse(in).at("dataFileKey").get<std::string>();
}

// Standard alphabet, padded, on one line.
bool IsPureBase64(const std::string& text) {
  // Index of the last character that is not padding: for "QUI=" it is 2, which leaves 4 - 2 - 1 =
  // 1 padding character.
  const size_t body = text.find_last_not_of('=');
  // Text that is empty or all '=' gives npos and must be turned away before the subtraction uses
  // `body`.
  if (text.empty() || body == std::string::npos || text.size() - body - 1 > 2 || text.size() % 4 != 0) return false;
  // Covers everything up to the padding, so a line break or a '=' in the middle fails here too.
  // The lambda takes unsigned char because isalnum is undefined for negative values.
  return std::all_of(text.begin(), text.begin() + static_cast<long>(body) + 1,
                     [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '/'; });
}

// True for text nodes holding only whitespace or nothing; an element is never blank, even without
// children.
bool IsBlank(const pugi::xml_node& node) {
  if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata) return false;
  return std::string(node.value()).find_first_not_of(" \t\r\n") == std::string::npos;
}

// The first difference between two trees ("" when equal): element names,
// attributes in order, children in order; indentation does not count.
std::string Difference(const pugi::xml_node& a, const pugi::xml_node& b, const std::string& where) {
  // The path grows with the recursion. A document node has no name, so a root element X is
  // reported as "//X".
  const std::string here = where + "/" + a.name();
  if (a.type() != b.type() || std::string(a.name()) != b.name()) return here + ": " + b.name() + " differs";
  // Text nodes have neither attributes nor children, so the comparison ends here. Whitespace
  // around real text does count.
  if (a.type() == pugi::node_pcdata || a.type() == pugi::node_cdata) {
    return std::string(a.value()) == b.value() ? "" : here + ": text differs";
  }
  pugi::xml_attribute x = a.first_attribute();
  pugi::xml_attribute y = b.first_attribute();
  for (; x && y; x = x.next_attribute(), y = y.next_attribute()) {
    if (std::string(x.name()) != y.name() || std::string(x.value()) != y.value()) {
      return here + ": attribute " + x.name() + "=\"" + x.value() + "\" vs " + y.name() + "=\"" + y.value() + "\"";
    }
  }
  // The loop stops when either list runs out; with 2 attributes against 3, `y` is still set here
  // and the extra one is reported.
  if (x || y) return here + ": attribute count differs";
  pugi::xml_node c = a.first_child();
  pugi::xml_node d = b.first_child();
  for (;;) {
    while (c && IsBlank(c)) c = c.next_sibling();
    while (d && IsBlank(d)) d = d.next_sibling();
    // Blanks are skipped on both sides before this test, so indentation after the last child is
    // not taken for an extra child.
    if (!c || !d) break;
    if (std::string diff = Difference(c, d, here); !diff.empty()) return diff;
    c = c.next_sibling();
    d = d.next_sibling();
  }
  return c || d ? here + ": child count differs" : "";
}

class HeadlessStartTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::MakeTempDir("ww-start-"); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::unique_ptr<Game> StartInProcess() {
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    return std::make_unique<Game>(options);
  }
  nlohmann::json StateOfBinaryRun(std::string* log = nullptr) {
    const gameprocess::Result run = gameprocess::Run(gameprocess::HeadlessArgs(dir_), {"state", "quit"});
    EXPECT_EQ(run.exitCode, 0) << run.log;
    if (log != nullptr) *log = run.log;
    // Two commands must give two answers. The failure is recorded with ADD_FAILURE because ASSERT
    // macros only work in functions returning void.
    if (run.answers.size() != 2 || !run.answers[0].value("ok", false)) {
      ADD_FAILURE() << "unexpected answers; log:\n" << run.log;
      return nlohmann::json::object();
    }
    return run.answers[0]["state"];
  }
  // Runs the program with these commands and "quit", expecting every one answered.
  std::vector<nlohmann::json> AnswersOfBinaryRun(std::vector<std::string> commands) {
    commands.push_back("quit");
    const gameprocess::Result run = gameprocess::Run(gameprocess::HeadlessArgs(dir_), commands);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // The count includes the added "quit", so three commands give four answers. A mismatch does
    // not stop the test here, so callers assert the size before indexing.
    EXPECT_EQ(run.answers.size(), commands.size()) << run.log;
    return run.answers;
  }
  std::string dir_;
};

TEST_F(HeadlessStartTest, FirstStartStoresTheSixDataFilesEncryptedFromTheirTemplates) {
  const nlohmann::json state = StateOfBinaryRun();
  EXPECT_EQ(state["screens"], nlohmann::json::array({"MainBG", "CountrySelectScreen"}));

  // The game ran in its own process, so the key has to be set in this one before TryDecrypt is
  // called.
  DataEncryptor::SetKey(KeyFromSettings());
  for (const DataFile& file : kDataFiles) {
    SCOPED_TRACE(file.stored);
    const fs::path stored = fs::path(dir_) / file.stored;
    ASSERT_TRUE(fs::is_regular_file(stored));
    const std::string text = gameprocess::ReadAll(stored);
    EXPECT_TRUE(IsPureBase64(text)) << "not pure Base64 on one line";

    std::string plain;
    bool wasBase64 = false;
    ASSERT_TRUE(DataEncryptor::TryDecrypt(text, plain, wasBase64));
    EXPECT_TRUE(wasBase64);
    pugi::xml_document decrypted;
    ASSERT_TRUE(decrypted.load_string(plain.c_str())) << "the decrypted text is not XML";
    pugi::xml_document original;
    const std::string templatePath = std::string(WW_ASSETS_DIR) + "/DataFiles/" + file.templateName + ".xml";
    ASSERT_TRUE(original.load_file(templatePath.c_str())) << templatePath;
    // Both trees are loaded with pugixml's default options, which drop comments and the XML
    // declaration, so neither can cause a difference.
    EXPECT_EQ(Difference(decrypted, original, ""), "");
  }
}

TEST_F(HeadlessStartTest, RestartKeepsEveryChange) {
  StateOfBinaryRun();  // first start through the real program
  int coins = 0;
  int powerCount = 0;
  {
    auto game = StartInProcess();
    ASSERT_FALSE(UserProfile::PowerDetails().empty()) << "the profile template holds no powers";
    // Expected figures are taken relative to the stored ones, so the test does not depend on the
    // numbers in the template.
    coins = UserProfile::GetCoinCount() + 250;
    powerCount = UserProfile::GetPowerCount(1) + 3;
    UserProfile::AddCoins(250);
    UserProfile::SetPowerCount(1, powerCount);
    // Written straight to the preferences; the next start must bring the name back through
    // UserProfile.
    game->engine().prefs().SetString("PlayerName", "IND-Asha");
    game->engine().prefs().SetString("PlayerTeam", "AUS");
  }
  {
    auto game = StartInProcess();  // a restart in this process
    EXPECT_EQ(UserProfile::GetCoinCount(), coins);
    EXPECT_EQ(UserProfile::GetPowerCount(1), powerCount);
    EXPECT_EQ(UserProfile::Instance()->PlayerName, "IND-Asha");
  }
  std::string log;
  const nlohmann::json state = StateOfBinaryRun(&log);  // and through the program
  const nlohmann::json& profile = state["profile"];
  EXPECT_EQ(profile["CoinBalance"], coins);
  EXPECT_EQ(profile["PlayerName"], "IND-Asha");
  EXPECT_EQ(profile["PlayerSelectedTeam"], "AUS");
  // Stays null unless a power with id 1 is found, which the assertion after the loop relies on.
  // The search goes by id, so the order of powers does not matter.
  nlohmann::json firstPower;
  for (const nlohmann::json& power : profile["powers"]) {
    if (power["id"] == 1) firstPower = power;
  }
  ASSERT_FALSE(firstPower.is_null()) << profile.dump();
  EXPECT_EQ(firstPower["count"], powerCount);
  EXPECT_EQ(state["screens"], nlohmann::json::array({"MainBG"})) << "a team is stored: no country choice";
}

TEST_F(HeadlessStartTest, WithoutAStoredTeamEveryStartAsksForTheCountry) {
  const nlohmann::json kAsking = nlohmann::json::array({"MainBG", "CountrySelectScreen"});
  const nlohmann::json first = StateOfBinaryRun();
  EXPECT_EQ(first["screens"], kAsking);
  // The profile already names a team while the screen still asks, so this field alone does not
  // show that a choice was made.
  EXPECT_EQ(first["profile"]["PlayerSelectedTeam"], "IND");  // the default until a choice is made
  EXPECT_EQ(first["profile"]["PlayerName"], "");
  // Closed without a choice, then a restart: the country is asked for again.
  const std::vector<nlohmann::json> closed =
      AnswersOfBinaryRun({"press CountrySelectScreen/Btn-Close", "press EnterNamePanel/Btn-Close", "state"});
  ASSERT_EQ(closed.size(), 4u);
  EXPECT_EQ(closed[0]["taken"], true);
  EXPECT_EQ(closed[2]["state"]["screens"], nlohmann::json::array({"MainBG", "EnterNamePanel"}))
      << "the name entry cannot be left without a name";
  const nlohmann::json second = StateOfBinaryRun();
  EXPECT_EQ(second["screens"], kAsking);
  // The whole profile is compared, so a trace left in it by the closed screens would show up.
  EXPECT_EQ(second["profile"], first["profile"]);
}

TEST_F(HeadlessStartTest, UntilANameIsSetEveryStartAsksForIt) {
  const nlohmann::json kAskingTheName = nlohmann::json::array({"MainBG", "EnterNamePanel"});
  // The country chosen, then the game quit over the name entry.
  const std::vector<nlohmann::json> chosen =
      AnswersOfBinaryRun({"press CountrySelectScreen/FlagParentPanel/AUS/Team-AUS", "press CountrySelectScreen/Btn-Ok"});
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[1]["taken"], true);
  // Two identical rounds: the second shows that the refused attempts of the first did not count as
  // an answer after a restart.
  for (int start = 0; start < 2; ++start) {
    // Choosing the country was start 1, so the rounds are labelled start 2 and start 3.
    SCOPED_TRACE("start " + std::to_string(start + 2));
    const std::vector<nlohmann::json> asked =
        AnswersOfBinaryRun({"state", "back", "press EnterNamePanel/Btn-Close", "press EnterNamePanel/Btn-Ok", "state"});
    // Five commands and "quit". Answer 0 is the state on arrival, answer 4 the state after back,
    // close and an empty OK were tried.
    ASSERT_EQ(asked.size(), 6u);
    EXPECT_EQ(asked[0]["state"]["screens"], kAskingTheName);
    EXPECT_EQ(asked[0]["state"]["profile"]["PlayerSelectedTeam"], "AUS");
    EXPECT_EQ(asked[4]["state"]["screens"], kAskingTheName) << "the entry cannot be left without a name";
    EXPECT_EQ(asked[4]["state"]["profile"]["PlayerName"], "");
  }
  const std::vector<nlohmann::json> named =
      AnswersOfBinaryRun({"text EnterNamePanel/Input-Name Asha", "press EnterNamePanel/Btn-Ok", "state"});
  ASSERT_EQ(named.size(), 4u);
  EXPECT_EQ(named[2]["state"]["screens"], nlohmann::json::array({"MainBG"}));
  const nlohmann::json restarted = StateOfBinaryRun();
  EXPECT_EQ(restarted["screens"], nlohmann::json::array({"MainBG"}));
  // The stored name joins the team chosen in the first run and the name typed in a later one:
  // "AUS" and "Asha" give "AUS-Asha".
  EXPECT_EQ(restarted["profile"]["PlayerName"], "AUS-Asha");
}

TEST_F(HeadlessStartTest, ChoosingATeamAndANameEndsTheFirstStartForGood) {
  const std::vector<nlohmann::json> answers = AnswersOfBinaryRun({
      "press CountrySelectScreen/FlagParentPanel/AUS/Team-AUS",
      "press CountrySelectScreen/Btn-Ok",
      "state",
      "ui EnterNamePanel/TxtTeamName",
      "press EnterNamePanel/Btn-Ok",  // no name yet: the panel stays
      "text EnterNamePanel/Input-Name Asha",
      "press EnterNamePanel/Btn-Ok",
      "state",
  });
  // Eight commands and "quit". Answer 2 is the state after the country, 3 the label, 5 the typed
  // name and 7 the final state.
  ASSERT_EQ(answers.size(), 9u);
  EXPECT_EQ(answers[0]["taken"], true);
  EXPECT_EQ(answers[1]["taken"], true);
  EXPECT_EQ(answers[2]["state"]["screens"], nlohmann::json::array({"MainBG", "EnterNamePanel"}));
  EXPECT_EQ(answers[2]["state"]["profile"]["PlayerSelectedTeam"], "AUS");
  ASSERT_EQ(answers[3]["ui"].size(), 1u) << answers[3].dump();
  // The label puts spaces around the dash, while the stored name checked below has none.
  EXPECT_EQ(answers[3]["ui"][0]["text"], "AUS - ");
  EXPECT_EQ(answers[5]["ok"], true);
  const nlohmann::json& named = answers[7]["state"];
  EXPECT_EQ(named["screens"], nlohmann::json::array({"MainBG"}));
  EXPECT_EQ(named["profile"]["PlayerName"], "AUS-Asha");

  const nlohmann::json restarted = StateOfBinaryRun();
  EXPECT_EQ(restarted["screens"], nlohmann::json::array({"MainBG"})) << "a restart does not ask again";
  EXPECT_EQ(restarted["profile"]["PlayerSelectedTeam"], "AUS");
  EXPECT_EQ(restarted["profile"]["PlayerName"], "AUS-Asha");
}

}  // namespace
