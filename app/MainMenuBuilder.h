#pragma once
// The main menu and the first-start panels around it. BuildMainMenu makes the
// pre-spawned "MainBG" under the canvas (the caller registers it with the
// navigator); RegisterMenuScreenTemplates adds the templates
// "CountrySelectScreen", "EnterNamePanel" and "PlayerStatsScreen".
//
// Paths below the canvas ("Canvas/...") that the automation driver and the tests use:
//   MainBG/Btn-Career, Btn-WorldCup, Btn-FreePlay, Btn-Challenge, Btn-Live,
//   Btn-Stats, Btn-Store, Btn-Facebook, Img-Batsman (the player in his kit);
//   MainBG/Img-LowerPanel/Txt-Coins, Txt-Trophies,
//   Txt-Level; MainBG/Txt-PlayerName; MainBG/Obj-Loading.
//   CountrySelectScreen/FlagParentPanel/<code>/Team-<code> for the ten teams,
//   CountrySelectScreen/Btn-Ok, Btn-Close.
//   EnterNamePanel/Input-Name, Btn-Random, Btn-Ok, Btn-Close, TxtTeamName.
//   PlayerStatsScreen/Txt-FourCount, Txt-SixCount, Txt-RunCount,
//   Txt-PlayerName, Btn-Back.
#include <array>

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

// The teams offered at first start; free play can place only these.
inline constexpr std::array<const char*, 10> kMenuTeamCodes{"IND", "AUS", "NZ", "ENG", "BAN",
                                                          "SL",  "PAK", "WI", "SA",  "AFG"};

engine::GameObject* BuildMainMenu(engine::GameObject& canvas);
void RegisterMenuScreenTemplates(engine::Resources& resources);
