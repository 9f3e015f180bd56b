#pragma once
// Readers of the career documents: the level situations (GameData.xml) and
// the wheel counts per sub-level (WheelData.xml), plus the batsman text of a
// situation ("runs-balls-label"); and of the challenge ladder
// (ChallengeData.xml).
//
// Level elements are found at any depth below the root, in document order;
// an element with LevelNo 0 is skipped. The templates are complete, but a
// damaged document must not bring the game down: an element with a missing
// attribute, a non-numeric integer or a number outside its range
// (LevelLimits) is reported in the log (document name, element index,
// attribute) and left out; the other elements still load.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/ChallengeData.h"
#include "core/GameData.h"
#include "core/WheelData.h"

// The ranges a career record's numbers must lie in: wide enough for any
// designed situation, narrow enough that no arithmetic on them overflows.
struct LevelLimits {
  static constexpr int kMaxLevelNo = 1000;
  static constexpr int kMaxRuns = 10000;         // targets, scores, a batsman's runs and balls
  static constexpr int kMaxOvers = 50;           // OversLeft: a whole one-day innings
  static constexpr int kMaxWicketsAtStart = 9;   // a situation with ten down is over
  static constexpr int kWheelParts = 36;         // no count, nor their sum, exceeds the wheel
};

std::vector<GameData> ReadGameData(const pugi::xml_document& doc, std::string_view docName = "GameData.xml");
std::vector<WheelData> ReadWheelData(const pugi::xml_document& doc, std::string_view docName = "WheelData.xml");

struct BatsmanText {
  int runs = 0;
  int balls = 0;
  std::string label;
};

// The challenge ladder keeps one record per Level element, in document
// order, so the n-th record is challenge n. A record that cannot be played is
// kept, marked unplayable and logged with its element and the reason: a
// missing or malformed attribute, a LevelNo that is not its place on the
// ladder, an unknown kind, a ball count outside 1..kMaxChallengeBalls, or a
// count that its legal balls cannot reach (more fours, sixes or boundaries
// than balls, more runs than twelve a ball, the most a doubled six gives).
constexpr int kMaxChallengeBalls = 300;  // the longest innings the game knows (an ODI)
std::vector<ChallengeData> ReadChallengeData(const pugi::xml_document& doc,
                                             std::string_view docName = "ChallengeData.xml");
bool IsChallengeKind(const std::string& kind);

// Whether some sequence of taps can score `runs` in `balls` legal balls on
// `wheel`: every ball its best outcome, doubled by Double Up. A wheel with
// extras on it always can (an extra scores and is bowled again).
bool IsChaseWinnable(const WheelData& wheel, int runs, int balls);

// The career situations that no sequence of taps can win on their own
// sub-level's wheel, each logged with its level; their names ("3b").
std::vector<std::string> ReportUnwinnableSituations(const std::vector<GameData>& games,
                                                    const std::vector<WheelData>& wheels,
                                                    std::string_view docName = "GameData.xml");

// Splits at "-": runs, balls, label (a label holding "-" is cut at its first
// "-"). Missing, non-numeric or out-of-range (0 to LevelLimits::kMaxRuns)
// fields read as 0 / empty, with an error logged.
BatsmanText ParseBatsmanText(const std::string& text);
// The same without the log: false when the text is not runs-balls-label.
bool TryParseBatsmanText(const std::string& text, BatsmanText& out);

// Plain decimal integer: an optional minus sign and digits, nothing else.
bool ParseRecordInt(std::string_view text, int& value);
