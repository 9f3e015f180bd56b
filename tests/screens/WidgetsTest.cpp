// The profile widgets: their texts, their first fill after being shown, and
// that they follow the profile's events only while shown.
#include <functional>
#include <string>

#include "MenuTestScene.h"
#include "screens/CoinTextUpdater.h"
#include "screens/CurrentOverUpdated.h"
#include "screens/CurrentScoreUpdater.h"
#include "screens/PlayerLevelUpdater.h"
#include "screens/PowerCountUpdater.h"
#include "screens/TrophyTextUpdater.h"

namespace {

// Six balls make an over, and the digit after the point counts balls, not tenths: 27 is 4 * 6 + 3,
// so "4.3", and 121 is 20 * 6 + 1, so "20.1". A full over such as 24 shows no ".0".
TEST(WidgetTextTest, OversBowled) {
  const std::pair<int, const char*> cases[] = {
      {27, "Overs - 4.3"}, {24, "Overs - 4"}, {0, "Overs - 0"}, {5, "Overs - 0.5"}, {121, "Overs - 20.1"}};
  for (const auto& [balls, text] : cases) EXPECT_EQ(CurrentOverUpdated::OversText(balls), text) << balls;
}

// With all ten wickets down the count is left out, so 120 for 10 reads "120", while nine wickets
// still show as "57/9".
TEST(WidgetTextTest, RunsAndWickets) {
  struct Case {
    int score, wickets;
    const char* text;
  };
  for (const Case& c : {Case{120, 10, "120"}, Case{120, 3, "120/3"}, Case{0, 0, "0/0"}, Case{57, 9, "57/9"}}) {
    EXPECT_EQ(CurrentScoreUpdater::ScoreText(c.score, c.wickets), c.text) << c.score << "/" << c.wickets;
  }
}

// Levels 1 to 10 have names of their own. Anything outside that range, tried here with 0, 11 and
// -3, falls back to "Practice" instead of failing.
TEST(WidgetTextTest, CareerLevelNames) {
  const std::pair<int, const char*> cases[] = {
      {1, "Practice"},   {2, "School"},        {3, "Under 16"},          {4, "University"},
      {5, "Under 19"},   {6, "County"},        {7, "Country-A"},         {8, "International"},
      {9, "International T20"}, {10, "World T20"}, {0, "Practice"},      {11, "Practice"},
      {-3, "Practice"}};
  for (const auto& [level, name] : cases) {
    EXPECT_EQ(PlayerLevelUpdater::LevelText(level), std::string("Career Mode Level : ") + name) << level;
  }
}

// Each test starts with the whole menu scene built and the profile awake. AddWidget is public
// because the case table's lambdas call it through a WidgetsTest reference, which protected access
// would not allow from a test body.
class WidgetsTest : public MenuTestScene {
 protected:
  void SetUp() override {
    // The base must run first: it creates the engine whose preferences and world the next call
    // fills.
    MenuTestScene::SetUp();
    StartReturningPlayer("IND", "IND-Asha");
  }

 public:
  // A hidden text object under the canvas carrying widget W, configured, then shown.
  template <class W>
  engine::Text* AddWidget(const std::string& name, const std::function<void(W&)>& configure = {}) {
    engine::GameObject* object = UiFactory::FullScreen(name, canvas_);
    // The object stays hidden until the text exists and configure has set the widget's fields.
    // Shown earlier, a widget that fills at once would do so without its powerID.
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    W* widget = object->AddComponent<W>();
    if (configure) configure(*widget);
    object->SetActive(true);
    return text;
  }
};

// Every widget: filled a set time after it is shown, follows its event while
// shown, ignores it while hidden, and fills again when shown again.
TEST_F(WidgetsTest, EachWidgetFillsWhenShownAndFollowsItsEventOnlyWhileShown) {
  struct Case {
    const char* widget;
    std::function<engine::Text*(WidgetsTest&)> add;
    // Zero means the text must be there as soon as the object is shown, without a frame in
    // between.
    float fillDelay;
    std::string firstFill;
    std::function<void(UserProfile&)> change;  // changes the value and raises the event
    std::string afterChange;
  };
  // The expected texts are worked out here, in the first scene, but checked in later ones. That
  // holds because each rebuilt scene starts from the same coin balance and power counts.
  const Case cases[] = {
      {"coins", [](WidgetsTest& t) { return t.AddWidget<CoinTextUpdater>("Txt-Coins"); }, 0.1f,
       std::to_string(UserProfile::CoinBalance()), [](UserProfile&) { UserProfile::AddCoins(30); },
       std::to_string(UserProfile::CoinBalance() + 30)},
      {"player name", [](WidgetsTest& t) { return t.AddWidget<CoinTextUpdater>("Txt-PlayerName"); }, 0.0f,
       "IND-Asha",
       [](UserProfile& p) {
         // Field and stored preference change together, so the event and the refill on showing
         // agree on the name whichever of the two they read.
         p.PlayerName = "IND-Ravi";
         engine::prefs().SetString("PlayerName", p.PlayerName);
         p.FirePlayerNameUpdateEvent();
       },
       "IND-Ravi"},
      {"trophies", [](WidgetsTest& t) { return t.AddWidget<TrophyTextUpdater>("Txt-Trophies"); }, 0.1f, "0",
       [](UserProfile&) { UserProfile::AddTrophies(2); }, "2"},
      {"career level", [](WidgetsTest& t) { return t.AddWidget<PlayerLevelUpdater>("Txt-Level"); }, 0.5f,
       "Career Mode Level : Practice", [](UserProfile&) {
         UserProfile::SetUserLevel(4, "a");  // raises the event only when the level moves
         // The change runs twice per case. The second time the level is already 4 and SetUserLevel
         // raises nothing, so the event is raised by hand.
         UserProfile::OnPlayerLevelUpdated.Invoke();
       },
       "Career Mode Level : University"},
      {"score", [](WidgetsTest& t) { return t.AddWidget<CurrentScoreUpdater>("Txt-Score"); }, 0.5f, "0/0",
       [](UserProfile& p) {
         p.CurrentScore = 57;
         p.WktFallen = 2;
         UserProfile::OnScoreUpdated.Invoke();
       },
       "57/2"},
      {"overs", [](WidgetsTest& t) { return t.AddWidget<CurrentOverUpdated>("Txt-Overs"); }, 0.5f, "Overs - 0",
       [](UserProfile& p) {
         p.currentBalls = 27;
         UserProfile::OnOversUpdated.Invoke();
       },
       "Overs - 4.3"},
      {"power",
       [](WidgetsTest& t) {
         return t.AddWidget<PowerCountUpdater>("Txt-Power", [](PowerCountUpdater& w) { w.powerID = 1; });
       },
       0.0f, std::to_string(UserProfile::GetPowerCount(1)), [](UserProfile&) { UserProfile::SetPowerCount(1, 7); },
       "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widget);
    // A new scene per case keeps one case's changes out of the next. The calls stay paired with
    // the framework's own SetUp before the test and TearDown after it.
    TearDown();
    SetUp();
    engine::Text* text = c.add(*this);
    engine::GameObject& object = text->gameObject();
    if (c.fillDelay > 0.0f) {
      EXPECT_EQ(text->text, "") << "filled at once";
      // For a delay of 0.5 s this checks at 0.45 s that the text is still empty, and then at 0.55
      // s that it is filled. The margins leave room for whole frames.
      Wait(c.fillDelay - 0.05f);
      EXPECT_EQ(text->text, "") << "filled early";
      Wait(0.1f);
    }
    EXPECT_EQ(text->text, c.firstFill);

    object.SetActive(false);
    text->text = "hidden";
    c.change(profile());
    // Longer than the longest fill delay of 0.5 s, so a late fill would also be caught overwriting
    // the marker.
    Wait(0.6f);
    EXPECT_EQ(text->text, "hidden") << "a hidden widget followed the event";

    object.SetActive(true);
    Wait(0.6f);
    // The event was missed while hidden, so the new value can only come from reading the profile
    // again on showing.
    EXPECT_EQ(text->text, c.afterChange) << "not refilled when shown again";
    text->text = "shown";
    c.change(profile());
    // No time passes here: the event must change the text at once. Only a difference is checked,
    // since a second change may go past afterChange; coins, for example, are now 60 up, not 30.
    EXPECT_NE(text->text, "shown") << "a shown widget ignored the event";
  }
}

TEST_F(WidgetsTest, AWidgetHiddenBeforeItsFirstFillStaysUntouched) {
  engine::Text* coins = AddWidget<CoinTextUpdater>("Txt-Coins");
  coins->gameObject().SetActive(false);
  // Well past the coin widget's 0.1 s delay, so a fill still pending from the first showing would
  // be seen.
  Wait(0.3f);
  EXPECT_EQ(coins->text, "");
}

TEST_F(WidgetsTest, CoinAndNameWidgetsEachFollowOnlyTheirOwnEvent) {
  // Both widgets are the same class and get no settings. What each one shows follows from its
  // object's name alone.
  engine::Text* coins = AddWidget<CoinTextUpdater>("Txt-Coins");
  engine::Text* name = AddWidget<CoinTextUpdater>("Txt-PlayerName");
  Wait(0.2f);
  const std::string balance = coins->text;
  UserProfile::AddCoins(5);
  EXPECT_EQ(name->text, "IND-Asha");
  profile().PlayerName = "IND-Dev";
  profile().FirePlayerNameUpdateEvent();
  EXPECT_EQ(coins->text, std::to_string(UserProfile::CoinBalance()));
  EXPECT_NE(coins->text, balance);
  EXPECT_EQ(name->text, "IND-Dev");
}

TEST_F(WidgetsTest, AnEmptyPowerShowsZeroWhenShownAndBuyAfterAnyPowerChange) {
  // The counts are set before any widget exists, so the first texts come from showing, not from an
  // event.
  UserProfile::SetPowerCount(3, 0);
  UserProfile::SetPowerCount(2, 4);
  engine::Text* empty = AddWidget<PowerCountUpdater>("Txt-Empty", [](PowerCountUpdater& w) { w.powerID = 3; });
  engine::Text* held = AddWidget<PowerCountUpdater>("Txt-Held", [](PowerCountUpdater& w) { w.powerID = 2; });
  engine::Text* none = AddWidget<PowerCountUpdater>("Txt-None", [](PowerCountUpdater& w) { w.powerID = 0; });
  EXPECT_EQ(empty->text, "0");
  EXPECT_EQ(held->text, "4");
  EXPECT_EQ(none->text, "");

  UserProfile::SetPowerCount(2, 3);  // a change of another power refreshes every power widget
  // The same count of zero reads "0" when filled on showing but "Buy" when filled by an event. A
  // powerID of 0 leaves the text empty in both cases.
  EXPECT_EQ(empty->text, "Buy");
  EXPECT_EQ(held->text, "3");
  EXPECT_EQ(none->text, "");

  UserProfile::SetPowerCount(2, 0);
  EXPECT_EQ(held->text, "Buy");
}

TEST_F(WidgetsTest, TheMenuWidgetsShowTheProfile) {
  UserProfile::AddTrophies(3);
  UserProfile::SetUserLevel(9, "b");
  // Hiding and showing the menu makes its widgets fill again, and the wait covers the slowest of
  // them.
  menu_->SetActive(false);
  menu_->SetActive(true);
  Wait(0.6f);
  EXPECT_EQ(TextAt("MainBG/Img-LowerPanel/Txt-Coins"), std::to_string(UserProfile::CoinBalance()));
  EXPECT_EQ(TextAt("MainBG/Img-LowerPanel/Txt-Trophies"), "3");
  EXPECT_EQ(TextAt("MainBG/Img-LowerPanel/Txt-Level"), "Career Mode Level : International T20");
  EXPECT_EQ(TextAt("MainBG/Txt-PlayerName"), "IND-Asha");
}

}  // namespace
