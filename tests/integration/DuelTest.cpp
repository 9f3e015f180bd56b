// Same-seed duels through the real game on two data folders: the duel code of
// a free-play innings, typed into a second game started from another seed,
// gives the very same wheels ball for ball under the same taps; a mistyped
// code and a code of another content version are refused with their message
// and start nothing; back from the duel innings the comparison shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModeMatch.h"
#include "replay/DuelCode.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

using namespace modematch;

const std::vector<std::string> kAims{"Four", "Six", "One", "Out", "Two", "Six", "Zero"};

struct Innings {
  std::vector<json> wheels;  // each ball's labels, as the driver shows them
  std::vector<std::string> outcomes;
};

// From the first wheel to the return to the free-play screen.
Innings PlayInnings(LiveGame& g) {
  Innings played;
  CloseInfoAndStart(g);
  for (size_t ball = 0; ball < 40; ++ball) {
    const std::optional<json> shown = WaitForWheelOrEnd(g);
    if (!shown) {
      ADD_FAILURE() << "no wheel came";
      break;
    }
    if (Ended(*shown)) break;
    played.wheels.push_back((*shown)["wheel"]["labels"]);
    played.outcomes.push_back(PlayAimedBall(g, *shown, kAims, ball));
    g.Wait(1.0);
  }
  EXPECT_TRUE(Ended(g.State()));
  return played;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string UiText(LiveGame& g, const std::string& path) {
  const json answer = g.Do("ui " + path);
  for (const json& node : answer["ui"]) {
    if (node.value("path", "") == path) return node.value("text", "");
  }
  ADD_FAILURE() << "no " << path << " in " << answer.dump();
  return "";
}

// Types a code into the duel dialog and presses PLAY.
void EnterCode(LiveGame& g, const std::string& code) {
  ASSERT_EQ(g.Do("text Canvas/DuelCodeScreen/Input-Code " + code)["ok"], true);
  ASSERT_TRUE(g.Press("Canvas/DuelCodeScreen/Btn-Play"));
  g.Wait(0.5);
}

TEST(DuelTest, ADuelCodePlayedOnTwoDataFoldersGivesTheSameWheelsBallForBall) {
  const std::string dirA = testsupport::MakeTempDir("ww-duel-a-");
  const std::string dirB = testsupport::MakeTempDir("ww-duel-b-");
  testsupport::MakeReturningPlayer(dirA);
  testsupport::MakeReturningPlayer(dirB);

  Innings first;
  std::string code;
  {
    LiveGame a(dirA, {"--seed", "21"});
    ASSERT_TRUE(a.Press("Canvas/MainBG/Btn-FreePlay"));
    ASSERT_TRUE(a.Press("Canvas/FreePlayScreen/Card-3/Btn-Play"));
    a.Wait(0.5);
    first = PlayInnings(a);
    a.Wait(1.0);
    code = a.State()["duel"].value("lastCode", "");
    ASSERT_TRUE(DuelCode::Parse(code).has_value()) << "the innings' duel code: " << code;
    EXPECT_EQ(UiText(a, "Canvas/FreePlayScreen/Txt-DuelCode"), "Duel code of your last innings: " + code);
    a.Do("quit");
  }

  LiveGame b(dirB, {"--seed", "987"});
  ASSERT_TRUE(b.Press("Canvas/MainBG/Btn-FreePlay"));
  ASSERT_TRUE(b.Press("Canvas/FreePlayScreen/Btn-Duel"));
  b.Wait(0.3);

  // A mistyped code and one of another content version start nothing.
  std::string mistyped = code;
  mistyped[2] = mistyped[2] == 'X' ? 'Y' : 'X';
  DuelCode other = *DuelCode::Parse(code);
  other.contentTag ^= 1;
  const std::pair<std::string, std::string> refusals[] = {
      {mistyped, "This duel code has a typing mistake. Check it letter by letter."},
      {other.Text(), DuelCode::kOtherVersionMessage},
  };
  for (const auto& [typed, message] : refusals) {
    SCOPED_TRACE(typed);
    EnterCode(b, typed);
    EXPECT_EQ(UiText(b, "Canvas/DuelCodeScreen/Txt-Refusal"), message);
    const json state = b.State();
    EXPECT_TRUE(OnStack(state, "DuelCodeScreen"));
    EXPECT_FALSE(OnStack(state, "GamePlayCanvas"));
  }

  // Lower case and without dashes: the same duel.
  std::string typed;
  for (char c : code) {
    if (c != '-') typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  EnterCode(b, typed);
  EXPECT_EQ(b.State()["duel"].value("activeCode", ""), code);
  const Innings second = PlayInnings(b);
  ASSERT_FALSE(first.wheels.empty());
  EXPECT_EQ(second.wheels, first.wheels);
  EXPECT_EQ(second.outcomes, first.outcomes);

  b.Wait(1.5);
  const json state = b.State();
  EXPECT_TRUE(OnStack(state, "DuelComparisonScreen")) << state["screens"].dump();
  const std::optional<RunRecord> run = RunRecord::FromJson(ReadFile(dirB + "/Run-free-3-last.json"));
  ASSERT_TRUE(run.has_value());
  const std::string figures = std::to_string(run->score) + "/" + std::to_string(run->wickets);
  EXPECT_NE(state["duel"]["comparison"].value("verdict", "").find(figures), std::string::npos) << state["duel"].dump();
  b.Do("quit");
  std::error_code ec;
  std::filesystem::remove_all(dirA, ec);
  std::filesystem::remove_all(dirB, ec);
}

}  // namespace
