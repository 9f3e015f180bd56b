#pragma once
// UserProfile: the hub of the game's persistent state. It owns the six data
// documents, the profile (coins, trophies, career level, powers, kit, name and
// team), the records built from the documents and the state of the innings in
// progress with its mode flags. Every operation that changes a document saves
// it before returning; nothing is saved at exit.
//
// Split by concern: UserProfileFiles.cpp (data files and loaders),
// UserProfileStore.cpp (coins, trophies, powers, kit, events),
// UserProfileInnings.cpp (scoring, strike, batsmen, saved innings) and
// BallStrip (the strip of ball markers).
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/BallStrip.h"
#include "core/ChallengeData.h"
#include "core/FirebaseDataValues.h"
#include "core/FirebaseTargets.h"
#include "core/GameData.h"
#include "core/InningsCallbacks.h"
#include "core/PowerData.h"
#include "core/Singleton.h"
#include "core/TeamPlayerName.h"
#include "core/WheelData.h"
#include "engine/Event.h"

class UserProfile : public Singleton<UserProfile> {
 public:
  std::string_view TypeName() const override { return "UserProfile"; }

  // ---- Data files ----
  static constexpr const char* userDataXMLName = "UserData.xml";
  static constexpr const char* GameDataXMLName = "GameData.xml";
  static constexpr const char* WheelDataXMLName = "WheelData.xml";
  static constexpr const char* TournamentDataXMLName = "TournamentData.xml";
  static constexpr const char* TournamentPointDataXMLName = "TournamentPointData.xml";
  static constexpr const char* ChallengeDataXMLName = "ChallengeData.xml";

  // nullptr while a document is missing.
  std::unique_ptr<pugi::xml_document> xdoc_userData;
  std::unique_ptr<pugi::xml_document> xdoc_GameData;
  std::unique_ptr<pugi::xml_document> xdoc_WheelData;
  std::unique_ptr<pugi::xml_document> xdoc_TournamentData;
  std::unique_ptr<pugi::xml_document> xdoc_TournamentPointData;
  std::unique_ptr<pugi::xml_document> xdoc_ChallengeData;

  static bool FileExists(const std::string& path);
  static std::unique_ptr<pugi::xml_document> ParseXML(const std::string& fileName, bool isEncrypted, bool isFromResource);
  static bool SaveXML(const pugi::xml_document& xDoc, const std::string& fileName, bool doEncrypt);
  static std::unique_ptr<pugi::xml_document> CreateXMl(const pugi::xml_document* xdoc, const std::string& xmlName,
                                                       const std::string& resourcePath);
  void ParseDataFiles();
  void LoadUserData();
  void LoadGameData();
  void LoadWheelData();
  void SaveUserData();  // saves xdoc_userData (when loaded)

  // The screen-stack step of loading the profile, called once per load after
  // the name, team and id are read: the app installs it to push the main menu
  // "MainBG" and, when openCountryChoice (no team was stored; the profile has
  // already defaulted the team to "IND"), open "CountrySelectScreen".
  // Unset (the profile on its own): no screens open.
  static std::function<void(bool openCountryChoice)> OnProfileLoadedScreens;

  // Wake: resets the static profile to its initial values (a new run), installs
  // the data-file key when none is, loads the configured line-ups when the
  // scene set none, then ParseDataFiles.
  void Awake() override;
  void OnDestroy() override;

  // ---- Records ----
  static std::vector<GameData>& GameDetails() { return _gameDetails; }
  static std::vector<WheelData>& WheelDetails() { return _wheelDetails; }
  static std::vector<PowerData>& PowerDetails() { return _PowerDetails; }
  std::vector<TeamPlayerName> TeamPlayernames;  // configured by the scene
  std::vector<std::string> teamSelectionNames;  // opponents' team codes, configured by the scene

  // ---- Profile ----
  static int CoinBalance() { return _CoinBalance; }
  static int TrophyBalance() { return _TrophyBalance; }
  static int UserLevel() { return _UserLevel; }
  static const std::string& UserSubLevel() { return _UserSubLevel; }
  static int ChallengeLevel() { return _ChallengeLevel; }

  std::string PlayerName = "NA";
  std::string PlayerSelectedTeam = "NA";
  std::string UniqueID = "NA";
  int TshirtID = 0;
  int TrackID = 0;
  int BatID = 0;
  int AccessoryID = 0;
  int coinGivenAfterGame = 0;
  int PowerIdAfterGame = 0;
  std::string PlayOptionSelected = "NA";  // the mode chosen last in the main menu

  static engine::Event<int> OnCoinsUpdated;
  static engine::Event<int> OnTrophyUpdated;
  static engine::Event<const std::string&> OnPowerCountUpdated;
  static engine::Event<const std::string&> OnPlayerNameUpdated;
  static engine::Event<> OnPlayerLevelUpdated;
  static engine::Event<> OnScoreUpdated;
  static engine::Event<> OnOversUpdated;

  static void AddCoins(int coinValue);
  static void DeductCoins(int coinValue);
  static void AddTrophies(int trophyValue);
  static void DeductTrophies(int trophyValue);
  static int GetCoinCount() { return _CoinBalance; }
  static int GetTrophyCount() { return _TrophyBalance; }
  static void FireCoinUpdateEvent(int coinValue);
  static void FireTrophyUpdateEvent(int trophyValue);

  static int GetPowerCount(int PowerId);
  static PowerData* GetPowerDetails(int PowerId);  // nullptr for an unknown id
  static int GetPowerCoinValue(int powerId);
  static bool GetPowerUnlockStatus(int PowerId);
  static void SetPowerCount(int PowerId, int PowerCount);
  static void OnPowerCountUpdate();

  void SetTshirtID(int ID);
  void SetTrackID(int ID);
  void SetBatID(int ID);
  void SetAccessoryID(int ID);

  // ---- One save for a change of several values ----
  // While one lives, the profile document's saves are held back and made
  // once, when the last one ends, so the stored file never holds half of the
  // change (a purchase: the coins spent and the item gained).
  class OneSave {
   public:
    OneSave() { ++heldSaves_; }
    ~OneSave();
    OneSave(const OneSave&) = delete;
    OneSave& operator=(const OneSave&) = delete;
  };

  void FirePlayerNameUpdateEvent();
  static bool IsInternetAvailable();  // the setting "offline" = "1" reports no network

  // Career level setters used by the unlock step and tests.
  static void SetUserLevel(int level, const std::string& subLevel);
  static void SetChallengeLevel(int level);

  // ---- Innings ----
  int CurrentScore = 0;
  int WktFallen = 0;
  int currentBalls = 0;
  int remainingBalls = 0;
  int extraBallsGiven = 0;  // by the Extra Ball power: balls beyond the innings' chosen length
  int requiredRuns = 0;
  int Target = 0;
  int BatsmanOnstrike = 1;
  int Batsman1Score = 0;
  int Batsman2Score = 0;
  int Batsman1BallFaced = 0;
  int Batsman2BallFaced = 0;
  std::string Batsman1Type;
  std::string Batsman2Type;
  std::vector<std::string> playernamesList;
  std::string NextBatsmanToCome;
  std::string GameMode;
  std::string MyTeam;
  std::string OppTeam;
  std::string MatchBetween;
  int TargetForFirebase = 0;
  int TargetForTournament = 0;
  std::vector<FirebaseTargets> firebaseTargets;
  std::vector<FirebaseTargets> TournamentTargets;
  bool IsResultDeclared = false;
  bool IsMatchCompleted = false;
  bool IsMatchWon = false;

  bool IsLeagueGame = false;
  bool IsChallengeMode = false;
  bool IsFreePlayGame = false;
  bool IsTournamentGame = false;
  bool IsFirebaseGame = false;

  // A duel for the next free-play innings (none: a fresh one): its outcome
  // seed and the wheel record it is played on.
  struct DuelStart {
    std::uint64_t seed = 0;
    int level = 1;
    std::string subLevel = "a";
  };
  std::optional<DuelStart> pendingDuel;

  // Set by the delivery controller; nullptr runs the innings on its own.
  InningsCallbacks* inningsCallbacks = nullptr;

  void AddRunsWktsBalls(int run, bool isExtra);
  void AddWkts();
  void ChangeBatsmanOnStrike();
  void ChangeBatsmanOnWktFall();
  void SetBatsmanType(const std::string& team);
  // The two batsmen at the crease from their "runs-balls-label" texts, the
  // next batsman, and their names from the team's line-up when it has one.
  void SetBatsmenFromTexts(const std::string& batsman1, const std::string& batsman2, const std::string& toCome,
                           const std::string& team);
  void UpdateScoreEvent();
  void ResetGameplayPrefs(bool isTournament);
  void ResetGameMode();

  // ---- Ball strip ----
  BallStrip ballStrip;
  int RemainingBallsOnStarting() const { return ballStrip.RemainingBallsOnStarting; }
  void EnableLowerBallPanel(int ballCount);
  void SetLowerBallPositionAndRun(int remainingballs, int run);
  void AddBallToOvers(int count, bool isPower);

  // ---- Career (rules/UserProfileCareer.cpp) ----
  // The sub-level being played, and whether it is not the latest unlocked one.
  int CurrentCareerLevel = 0;
  std::string CurrentCareerSubLevel;
  static bool isPlayedPreviousCareerLevel;
  // Which career sub-level the saved "Local_" innings belongs to: written at
  // every career start, so an innings left in one sub-level never resumes in
  // another.
  static constexpr const char* kSavedCareerLevelKey = "Local_CareerLevel";
  static constexpr const char* kSavedCareerSubLevelKey = "Local_CareerSubLevel";

  // Unlocked: an earlier level, or this level up to the latest sub-level
  // (compared by their first characters, so "a" < "b" < "c").
  static bool IsSubLevelUnlocked(int level, const std::string& subLevel);
  static bool IsLatestSubLevel(int level, const std::string& subLevel);
  void LoadCurrentGameData(int level, const std::string& subLevel);
  void SetBatsmanFacedBallsAndScore(const GameData& data, int level, const std::string& sublevel);
  std::string ChooseRandomTeam();  // "" (logged) when no opponent differs from the player's team
  // After a won match: the career unlocks the sub-level after the latest
  // one; the world cup (true) books its own progress.
  void UpdateLastUnlockedLevel(bool isTournament);
  void UpdateLastUnlockedLevelInXML();
  void EnableLevelButton(bool isTournament);
  // The reward after a match: "League", "Tournament", "Live", "LimitedOvers" or "Challenge".
  void AddCointAfterWon(const std::string& gameType, bool isGameWon);
  static int GetRandomPower();
  void SpawnMatchInfoPopup();

  // ---- Live match (rules/UserProfileLive.cpp) ----
  // The wheel of the live match (only the eight counts are set).
  WheelData WheelDataFromFirebase;
  // Builds the live match from the fetched record (checked when it was
  // fetched) and opens the match screen.
  void ConvertFirebaseDataIntoLocalData(const FirebaseDataValues& data);
  // Why a fetched record cannot be played ("" when it can): every number,
  // score, overs, batsman and par-score text must be well-formed.
  static std::string LiveMatchFault(const FirebaseDataValues& data);
  // Called by the world cup's rows when they refresh after a result
  // (EnableLevelButton(true)); unset until that screen exists.
  static std::function<void()> OnTournamentLevelButtons;

  // ---- World cup (rules/UserProfileTournament.cpp) ----
  // The match being played (its number), its wheel, and the wickets down
  // when it was taken over.
  int CurrentTournamentLevel = 0;
  WheelData WheelDataForTournament;
  int WktsFallenOnGameStart = 0;
  // The match the saved "Tournament_" innings belongs to: written at every
  // world cup start, so an innings left in one match never resumes in another.
  static int TournamentLastPlayedmatch;
  static constexpr const char* kTournamentLastPlayedKey = "TournamentLastPlayedmatch";

  // Sets up and opens a designed match (resuming its saved innings when it
  // is the match last started); a match whose data do not agree is logged
  // and not opened.
  void StartTournamentGame(int matchNo, pugi::xml_node GameNode, pugi::xml_node wheelNode);
  void SetGameDataForTournament(pugi::xml_node element, bool isLoadSavedData);
  void SetWheelDataForTournament(pugi::xml_node element);
  // Records the result of match CurrentTournamentLevel: a team code, or "NA"
  // for no result; unlocks the next match. The point data is saved first.
  void UpdateTournamentGameWinner(const std::string& winner);
  // Makes sure the point data holds an active tournament to record into.
  void AddTournamentDataInPointXML();
  // Unlocks every match after one with a recorded result: a crash between
  // the two saves of a result leaves the next match locked.
  void UnlockAfterRecordedResults();
  // Write the real knockout teams into the designed roles; false (logged,
  // nothing written) when they cannot fill them.
  bool UpdateTournamentSemifinalistInXML(const std::string& team1, const std::string& team2, const std::string& team3,
                                         const std::string& team4);
  bool UpdateTournamentFinalistInXML(const std::string& team1, const std::string& team2);

  // ---- Challenges (rules/UserProfileChallenge.cpp) ----
  // The ladder, one checked record per Level element of the challenge
  // document (record n is challenge n), read when the profile loads.
  static std::vector<ChallengeData>& ChallengeDetails() { return _challengeDetails; }
  void LoadChallengeData();
  // The record of a challenge, or nullptr for a number off the ladder.
  static const ChallengeData* FindChallenge(int level);
  // The first playable challenge after `level`, or 0 when none follows: an
  // unplayable record is passed over, so a damaged entry never ends the ladder.
  static int NextPlayableChallenge(int level);
  int CurrentChallengeLevel = 0;
  // The one record of how the last challenge ended, set by the match screen's
  // completion and failure steps and read by the result screen and its Next.
  bool IsChallengeComplete = false;
  int Challenge_CurrentRuns = 0;
  int Challenge_FourCount = 0;
  int Challenge_SixCount = 0;
  int Challenge_ConsecutiveSix = 0;
  int Challenge_CurrentWkts = 0;
  void FillChallengeModeData(const ChallengeData& element);
  void UpdateChallengeTextUpdate(const ChallengeData& element);
  // After every ball of a challenge: the effective runs, or -1 for a wicket.
  void CheckForChallengeComplete(int run);
  void ChallengeComplete();
  void ChallengeFailed();
  void EnableChallangeNextLevel();
  void UpdateChallengeLevelInUserData();
  void UpdateChallengeModeLevelComplete(int level);

  // ---- Free play (rules/UserProfileFreePlay.cpp) ----
  // The ten teams of free play; the player's team is one of them.
  static constexpr const char* kFreePlayTeams = "IND,AUS,NZ,ENG,BAN,SL,PAK,WI,SA,AFG";
  void LoadFreeGameData(int overs);
  void ResumeFreePlayGameData(int overs);
  // Records a finished innings in its length's best score and last five;
  // an innings of any other length (lengthened by Extra Ball) is not recorded.
  void SetLast5ScoreOfFreePlay(int score, int currentballs);
  // The last scores of a length (3 or 5), newest first, without the empty slots.
  static std::vector<int> LastFreePlayScores(int overs);
  // The analytics report of a finished free-play innings; unset until analytics exist.
  static std::function<void(const std::string& mode, int score, int overs, bool isBest)>
      hook_FireFreePlayGameCompleteEvent;

 private:
  static int _CoinBalance;
  static int _TrophyBalance;
  static int _UserLevel;
  static std::string _UserSubLevel;
  static int _ChallengeLevel;
  static std::vector<PowerData> _PowerDetails;
  static std::vector<GameData> _gameDetails;
  static std::vector<WheelData> _wheelDetails;
  static std::vector<ChallengeData> _challengeDetails;
  static inline int heldSaves_ = 0;         // OneSave scopes alive
  static inline bool heldSavePending_ = false;  // a save was asked for meanwhile

  static void ResetStaticProfile();
  // The profile that holds the documents: the registered instance, else the
  // scene's UserProfile; never creates one (a new one would reload and reset
  // the profile in the middle of a change). nullptr when there is none.
  static UserProfile* Loaded();
  static pugi::xml_document* UserDocument();  // the loaded profile document or nullptr
  // A direct child of the profile document's root; `create` adds a missing one.
  static pugi::xml_node ProfileEntry(const pugi::xml_document& doc, const char* name, bool create);
  // Reads a decimal integer attribute; a missing or malformed one is logged and gives false.
  static bool ReadInt(const pugi::xml_node& node, const char* attribute, int& out);
  static void ChangeBalance(int& balance, int delta, const char* element, void (*fire)(int));
  void LoadConfiguredTeams();
  void LoadPowers(const pugi::xml_document& doc);
  void LoadKit(const pugi::xml_document& doc);
  void SetKitItem(int& field, const char* element, const char* ownedAttribute, int ID);
  void RecordFreePlayInnings();  // the free-play innings end: best score and last scores
  void SetUpFreePlayInnings(int balls);  // the start shared by a new and a resumed innings
  void RefreshInnings();                 // the score events, the HUD and the milestone flags
  void DrawFreePlayOpponent();
  InningsCallbacks& callbacks();
};
