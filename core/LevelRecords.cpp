// The career documents never change after their creation, so they are read
// once; these readers are strict about the form of every value so that a
// damaged file shows up in the log instead of as a silently wrong situation.
#include "core/LevelRecords.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/Log.h"

// Accepts text only when the whole of it is one decimal int. from_chars skips no spaces and takes
// no plus sign, so " 12", "+12" and "12a" all fail, as does a number too large for int, while "-3"
// and "012" pass. `value` is written only on success, so a caller's default survives a failure.
bool ParseRecordInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  int parsed = 0;
  auto [end, ec] = std::from_chars(first, last, parsed);
  if (ec != std::errc() || end != last) return false;
  value = parsed;
  return true;
}

namespace {

// Reads one Level element's attributes, remembering the first fault.
class AttributeReader {
 public:
  // One reader serves one element. The first fault clears ok_ for good, and later reads still run
  // but log nothing more, so callers can read every attribute in a row and test ok() once at the
  // end. docName is held as a view, so its text must outlive the reader.
  AttributeReader(pugi::xml_node node, std::string_view docName, int index,
                  const char* consequence = "the element is skipped")
      : node_(node), docName_(docName), index_(index), consequence_(consequence) {}

  // A whole number (its range checked by the caller).
  void Int(const char* name, int& field) {
    Int(name, field, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  }
  // A whole number within [min, max]; anything else rejects the element.
  void Int(const char* name, int& field, int min, int max) {
    pugi::xml_attribute attr = Find(name);
    if (!attr) return;
    // The field is written before its range is checked, so an out-of-range number stays in it;
    // only ok() tells whether the record may be used. Text that is not an integer leaves the field
    // as it was.
    if (!ParseRecordInt(attr.value(), field)) {
      Fail(name, "is not an integer");
    } else if (field < min || field > max) {
      Fail(name, "is " + std::to_string(field) + ", outside " + std::to_string(min) + " to " + std::to_string(max));
    }
  }
  void Text(const char* name, std::string& field) {
    // Any text is accepted, even an empty one; only a missing attribute is a fault.
    if (pugi::xml_attribute attr = Find(name)) field = attr.value();
  }
  bool ok() const { return ok_; }
  // For faults that no single attribute shows, such as a bad sum. It shares the ok_ latch with
  // Fail, so an element still logs one line at most.
  void Reject(const std::string& why) {
    if (!ok_) return;
    ok_ = false;
    engine::Log::Error(std::string(docName_) + ": Level element " + std::to_string(index_) + ": " + why + "; " +
                       consequence_);
  }

 private:
  pugi::xml_attribute Find(const char* name) {
    pugi::xml_attribute attr = node_.attribute(name);
    if (!attr) Fail(name, "is missing");
    return attr;
  }
  void Fail(const std::string& name, const std::string& what) {
    if (!ok_) return;  // one line per element is enough
    ok_ = false;
    engine::Log::Error(std::string(docName_) + ": Level element " + std::to_string(index_) + ": attribute " + name +
                       " " + what + "; " + consequence_);
  }

  pugi::xml_node node_;
  std::string_view docName_;
  int index_;
  const char* consequence_;
  bool ok_ = true;
};

// Visits every Level element below the root in document order with its
// 0-based index among the Level elements.
void ForEachLevel(const pugi::xml_document& doc, const std::function<void(pugi::xml_node, int)>& visit) {
  int index = 0;
  for (pugi::xpath_node found : doc.select_nodes("//Level")) {
    // The index advances for skipped elements too, so the number in a log line matches the
    // element's place in the document.
    visit(found.node(), index++);
  }
}

// LevelNo first: an element with LevelNo 0 is skipped before anything else
// is required of it.
bool ReadLevelNo(AttributeReader& reader, int& levelNo) {
  // LevelNo 0 is inside the allowed range, so such an element is passed over without a log line. A
  // missing, malformed or out-of-range LevelNo is logged by the reader and gives false as well.
  reader.Int("LevelNo", levelNo, 0, LevelLimits::kMaxLevelNo);
  return reader.ok() && levelNo != 0;
}

}  // namespace

std::vector<GameData> ReadGameData(const pugi::xml_document& doc, std::string_view docName) {
  std::vector<GameData> records;
  ForEachLevel(doc, [&](pugi::xml_node node, int index) {
    AttributeReader reader(node, docName, index);
    GameData data;
    if (!ReadLevelNo(reader, data.LevelNo)) return;
    reader.Text("SubLevelNo", data.SubLevelNo);
    reader.Text("GameBetween", data.GameBetween);
    reader.Text("GameMode", data.GameMode);
    reader.Int("Target", data.Target, 1, LevelLimits::kMaxRuns);
    reader.Int("NeededRuns", data.NeededRuns, 1, LevelLimits::kMaxRuns);
    reader.Int("OversLeft", data.OversLeft, 1, LevelLimits::kMaxOvers);
    reader.Int("CurrentScore", data.CurrentScore, 0, LevelLimits::kMaxRuns);
    reader.Int("WktFallen", data.WktFallen, 0, LevelLimits::kMaxWicketsAtStart);
    reader.Text("BatsMan1", data.BatsMan1);
    reader.Text("BatsMan2", data.BatsMan2);
    reader.Text("ToBat", data.ToBat);
    // A record goes in whole or not at all, so the result can be shorter than the document and its
    // positions are not level numbers.
    if (reader.ok()) records.push_back(std::move(data));
  });
  return records;
}

std::vector<WheelData> ReadWheelData(const pugi::xml_document& doc, std::string_view docName) {
  std::vector<WheelData> records;
  ForEachLevel(doc, [&](pugi::xml_node node, int index) {
    AttributeReader reader(node, docName, index);
    WheelData data;
    if (!ReadLevelNo(reader, data.LevelNo)) return;
    reader.Text("SubLevelNo", data.SubLevelNo);
    constexpr int kParts = LevelLimits::kWheelParts;
    reader.Int("Six", data.Six, 0, kParts);
    reader.Int("Four", data.Four, 0, kParts);
    reader.Int("Wkt", data.Wkt, 0, kParts);
    reader.Int("Zero", data.Zero, 0, kParts);
    reader.Int("One", data.One, 0, kParts);
    reader.Int("Two", data.Two, 0, kParts);
    reader.Int("Three", data.Three, 0, kParts);
    reader.Int("Extra", data.Extra, 0, kParts);
    const int total = data.Six + data.Four + data.Wkt + data.Zero + data.One + data.Two + data.Three + data.Extra;
    // Only a sum above the wheel's parts is rejected; a smaller sum is accepted as it stands. Each
    // count passing its own range is not enough, since two counts of kParts each would add up to
    // twice the wheel.
    if (reader.ok() && total > kParts) {
      reader.Reject("the counts add up to " + std::to_string(total) + ", more than the wheel's " +
                    std::to_string(kParts) + " parts");
    }
    if (reader.ok()) records.push_back(std::move(data));
  });
  return records;
}

// ---- The challenge ladder ----

namespace {

constexpr const char* kChallengeKinds[] = {"Run", "Four", "Six", "Boundry", "ConsicutiveSix", "SaveWkt", "Six/SaveWkt"};
constexpr int kMostRunsABall = 12;  // a six doubled by Double Up

// Why a well-formed record cannot be played, or "" when it can.
std::string ChallengeFault(const ChallengeData& c, int position) {
  // `position` is 1-based, so the first element must carry LevelNo 1. A duplicate or a gap in the
  // numbering therefore shows up as a fault at the first element out of place.
  if (c.LevelNo != position) return "LevelNo " + std::to_string(c.LevelNo) + " is not its place " + std::to_string(position);
  if (!IsChallengeKind(c.Challenge)) return "the kind \"" + c.Challenge + "\" is unknown";
  if (c.RemainingBalls < 1 || c.RemainingBalls > kMaxChallengeBalls) {
    return "RemainingBalls " + std::to_string(c.RemainingBalls) + " is outside 1.." + std::to_string(kMaxChallengeBalls);
  }
  if (c.Challenge == "SaveWkt") return "";  // survives the balls; Count is not used
  if (c.Count < 1) return "Count " + std::to_string(c.Count) + " is below 1";
  // RemainingBalls was bounded above, which keeps this product small. In 6 balls a "Run" challenge
  // may ask for at most 12 * 6 = 72, while the other kinds count at most one per ball, so 6.
  const int most = c.Challenge == "Run" ? kMostRunsABall * c.RemainingBalls : c.RemainingBalls;
  if (c.Count > most) {
    return "Count " + std::to_string(c.Count) + " cannot be reached in " + std::to_string(c.RemainingBalls) + " balls";
  }
  return "";
}

}  // namespace

bool IsChallengeKind(const std::string& kind) {
  return std::find(std::begin(kChallengeKinds), std::end(kChallengeKinds), kind) != std::end(kChallengeKinds);
}

std::vector<ChallengeData> ReadChallengeData(const pugi::xml_document& doc, std::string_view docName) {
  constexpr const char* kLocked = "the challenge is shown locked";
  std::vector<ChallengeData> records;
  ForEachLevel(doc, [&](pugi::xml_node node, int index) {
    AttributeReader reader(node, docName, index, kLocked);
    ChallengeData data;
    reader.Int("LevelNo", data.LevelNo);
    reader.Int("IsCompleted", data.IsCompleted);
    reader.Text("Challenge", data.Challenge);
    reader.Int("Count", data.Count);
    reader.Int("RemainingBalls", data.RemainingBalls);
    // Unlike the career readers, this one keeps faulty records and marks them, so that record i
    // always belongs to element i and later challenges do not shift. The numbers are read without
    // limits here because ChallengeFault judges them, and it runs only on a well-formed record,
    // which avoids a second log line for the same element.
    data.isPlayable = reader.ok();
    if (data.isPlayable) {
      if (const std::string fault = ChallengeFault(data, index + 1); !fault.empty()) {
        engine::Log::Error(std::string(docName) + ": Level element " + std::to_string(index) + " (challenge " +
                           std::to_string(index + 1) + "): " + fault + "; " + kLocked);
        data.isPlayable = false;
      }
    }
    records.push_back(std::move(data));
  });
  return records;
}

// ---- Winnable chases ----

namespace {

// The most a legal ball scores on the wheel without powers: sixes and fours
// stand in three-part patterns, so a count below three places none.
int BestRunsABall(const WheelData& w) {
  // The checks run from the highest score down, so the first hit is the best. With Six 2 and Four
  // 3 the answer is 4, because two sixes place no pattern.
  if (w.Six >= 3) return 6;
  if (w.Four >= 3) return 4;
  if (w.Three > 0) return 3;
  if (w.Two > 0) return 2;
  return w.One > 0 ? 1 : 0;
}

}  // namespace

bool IsChaseWinnable(const WheelData& wheel, int runs, int balls) {
  // An extra adds runs without using up a ball, so a wheel that has one sets no upper limit on the
  // score.
  if (runs <= 0 || wheel.Extra > 0) return true;
  constexpr int kDoubleUp = 2;
  // This is the ceiling with every ball at its best and doubled, not a likely score: a best of 4
  // over 12 balls reaches 4 * 2 * 12 = 96, so 96 runs pass and 97 do not. The product is taken in
  // long long so it cannot overflow int.
  return static_cast<long long>(BestRunsABall(wheel)) * kDoubleUp * std::max(0, balls) >= runs;
}

std::vector<std::string> ReportUnwinnableSituations(const std::vector<GameData>& games,
                                                    const std::vector<WheelData>& wheels, std::string_view docName) {
  std::vector<std::string> unwinnable;
  for (const GameData& g : games) {
    const auto wheel = std::find_if(wheels.begin(), wheels.end(), [&](const WheelData& w) {
      return w.LevelNo == g.LevelNo && w.SubLevelNo == g.SubLevelNo;
    });
    if (wheel == wheels.end()) continue;  // the wheel's absence is reported where the wheel is built
    // The need is worked out from the target and the current score; the record's own NeededRuns is
    // not consulted.
    const int need = g.Target - g.CurrentScore;
    if (IsChaseWinnable(*wheel, need, g.OversLeft * 6)) continue;
    const std::string name = std::to_string(g.LevelNo) + g.SubLevelNo;
    engine::Log::Error(std::string(docName) + ": career level " + name + " cannot be won: " +
                       std::to_string(need) + " runs in " + std::to_string(g.OversLeft * 6) + " balls is more than its wheel gives");
    unwinnable.push_back(name);
  }
  return unwinnable;
}

// ---- Batsman text ----

BatsmanText ParseBatsmanText(const std::string& text) {
  BatsmanText result;
  // A failure is logged but the result is still returned, with the parts that did parse and 0 for
  // a bad number.
  if (!TryParseBatsmanText(text, result)) {
    engine::Log::Error("Batsman text \"" + text + "\" is not runs-balls-label with runs and balls from 0 to " +
                       std::to_string(LevelLimits::kMaxRuns));
  }
  return result;
}

bool TryParseBatsmanText(const std::string& text, BatsmanText& result) {
  std::string_view rest(text);
  std::string_view items[3];
  int count = 0;
  // Cuts off up to three pieces at the dashes and stops early when none is left. A leading minus
  // counts as a dash too, so "-5-30-Opener" has an empty first piece and fails.
  while (count < 3) {
    const std::size_t dash = rest.find('-');
    items[count++] = rest.substr(0, dash);
    if (dash == std::string_view::npos) break;
    rest.remove_prefix(dash + 1);
  }
  const auto inRange = [](int v) { return v >= 0 && v <= LevelLimits::kMaxRuns; };
  const bool runsOk = ParseRecordInt(items[0], result.runs) && inRange(result.runs);
  const bool ballsOk = count > 1 && ParseRecordInt(items[1], result.balls) && inRange(result.balls);
  // ParseRecordInt may have stored a number that is out of range, so a failed part is set back to
  // 0. "45-x-Opener" gives runs 45, balls 0, label "Opener" and returns false.
  if (!runsOk) result.runs = 0;
  if (!ballsOk) result.balls = 0;
  if (count == 3) result.label = std::string(items[2]);
  return runsOk && ballsOk && count == 3;
}
