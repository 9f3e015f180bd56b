/*
 * Tests a parsed document against the element and attribute lists kept here for its file name.
 * Check picks the function for the name, and that function drives one Checker, which writes the
 * first fault into the caller's string. The lists must match what the loaders read: an attribute
 * added to a list makes stored files without it count as damaged.
 */
#include "core/DataFileSchema.h"

#include <initializer_list>

#include "core/LevelRecords.h"

namespace {

using Names = std::initializer_list<const char*>;

// Records the first fault; every check after it is skipped.
class Checker {
 public:
  explicit Checker(std::string& fault) : fault_(fault) {}

  bool ok() const { return ok_; }
  // Returns false so that callers can write `return Fail(...)`. Later checks may still run after a
  // fault, but they can neither replace the first message nor turn ok() true again.
  bool Fail(const std::string& what) {
    if (ok_) fault_ = what;
    ok_ = false;
    return false;
  }
  bool Root(const pugi::xml_document& doc, const char* name) {
    // A document without a root gives a null node, whose name is "", so it fails the comparison
    // like any wrong name.
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != name) {
      return Fail("the root element is <" + std::string(root.name()) + ">, not <" + name + ">");
    }
    return true;
  }
  // The attributes are present; those in `ints` are whole numbers.
  bool Attributes(pugi::xml_node node, const std::string& where, Names texts, Names ints) {
    // Text attributes need only be present; an empty value passes.
    for (const char* name : texts) {
      if (!node.attribute(name)) return Fail(where + ": attribute " + name + " is missing");
    }
    for (const char* name : ints) {
      const pugi::xml_attribute attr = node.attribute(name);
      int value = 0;
      if (!attr) return Fail(where + ": attribute " + name + " is missing");
      if (!ParseRecordInt(attr.value(), value)) {
        return Fail(where + ": attribute " + name + " is not a whole number (\"" + attr.value() + "\")");
      }
    }
    return true;
  }
  // A direct child of the root; required ones must exist.
  bool Entry(pugi::xml_node root, const char* element, bool required, Names texts, Names ints) {
    // Looks at the first child of that name only; a repeated entry is not examined.
    const pugi::xml_node entry = root.child(element);
    if (!entry) return required ? Fail(std::string("element ") + element + " is missing") : true;
    return Attributes(entry, std::string("element ") + element, texts, ints);
  }
  // Every element of that name below `root` (or only its children), at least one.
  bool Each(pugi::xml_node root, const char* element, bool directOnly, Names texts, Names ints,
            const char* skipWhenZero = nullptr) {
    // Counts from 0, so the third Level is reported as "element Level 2". Skipped placeholders are
    // counted as well, which keeps the numbers in step with the document and lets them satisfy the
    // "at least one" rule.
    int index = 0;
    const auto check = [&](pugi::xml_node node) {
      const std::string where = std::string("element ") + element + " " + std::to_string(index++);
      int value = -1;
      // Only a value that parses as 0 skips the element. A missing or malformed one falls through
      // to Attributes, which reports it.
      if (skipWhenZero != nullptr && ParseRecordInt(node.attribute(skipWhenZero).value(), value) && value == 0) {
        return true;  // a placeholder the loaders skip
      }
      return Attributes(node, where, texts, ints);
    };
    if (directOnly) {
      for (pugi::xml_node node : root.children(element)) {
        if (!check(node)) return false;
      }
    } else {
      // ".//" searches at any depth below the root, so Levels nested inside grouping elements are
      // found too.
      for (const pugi::xpath_node& found : root.select_nodes((std::string(".//") + element).c_str())) {
        if (!check(found.node())) return false;
      }
    }
    return index > 0 || Fail(std::string("no ") + element + " element");
  }

 private:
  std::string& fault_;
  bool ok_ = true;
};

bool CheckUserData(const pugi::xml_document& doc, Checker& c) {
  if (!c.Root(doc, "UserData")) return false;
  const pugi::xml_node root = doc.document_element();
  // Each entry may be missing (the loader skips it), but a profile with none
  // at all is not one.
  if (!root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) {
    // Only element nodes count, so a root holding just comments or text is still empty.
    return c.Fail("the root element <UserData> is empty");
  }
  // The results of these calls are dropped on purpose: the Checker remembers a fault, and ok() at
  // the end gives the verdict. The sub-level is listed as text, so its value need not be a number.
  c.Entry(root, "UserSubLevel", false, {"value"}, {});
  for (const char* entry : {"UserLevel", "CoinValue", "ChallengeLevel", "TrophyValue", "TshirtID", "TrackID", "BatID", "AccessoryID"}) {
    c.Entry(root, entry, false, {}, {"value"});
  }
  // Unlike Each, this loop accepts a profile without any Power element; those present must be
  // complete.
  for (const pugi::xpath_node& found : root.select_nodes(".//Power")) {
    c.Attributes(found.node(), "element Power", {"Desc"}, {"id", "value", "PowerValue"});
  }
  return c.ok();
}

bool CheckGameData(const pugi::xml_document& doc, Checker& c) {
  if (!c.Root(doc, "GameData")) return false;
  // LevelNo is named twice: as a required number, and as the attribute whose 0 marks a
  // placeholder. A Level with LevelNo "0" may therefore lack all the rest.
  return c.Each(doc.document_element(), "Level", false, {"SubLevelNo", "GameBetween", "GameMode", "BatsMan1", "BatsMan2", "ToBat"},
                {"LevelNo", "Target", "NeededRuns", "OversLeft", "CurrentScore", "WktFallen"}, "LevelNo");
}

bool CheckWheelData(const pugi::xml_document& doc, Checker& c) {
  if (!c.Root(doc, "WheelData")) return false;
  return c.Each(doc.document_element(), "Level", false, {"SubLevelNo"},
                {"LevelNo", "Six", "Four", "Wkt", "Zero", "One", "Two", "Three", "Extra"}, "LevelNo");
}

bool CheckChallengeData(const pugi::xml_document& doc, Checker& c) {
  if (!c.Root(doc, "ChallengeData")) return false;
  // Only direct children of the root are considered, and no placeholder is allowed for: a Level
  // numbered 0 needs its full set of attributes.
  return c.Each(doc.document_element(), "Level", true, {"Challenge"},
                {"LevelNo", "IsCompleted", "Count", "RemainingBalls"});
}

// The world cup reads its own entries; here only the kind of document.
bool CheckTournament(const pugi::xml_document& doc, Checker& c, const char* root) { return c.Root(doc, root); }

}  // namespace

// Names are compared exactly. `fault` is written only on failure, so after a true result it still
// holds whatever the caller had in it.
bool DataFileSchema::Check(const std::string& name, const pugi::xml_document& doc, std::string& fault) {
  Checker checker(fault);
  if (name == "UserData.xml") return CheckUserData(doc, checker);
  if (name == "GameData.xml") return CheckGameData(doc, checker);
  if (name == "WheelData.xml") return CheckWheelData(doc, checker);
  if (name == "ChallengeData.xml") return CheckChallengeData(doc, checker);
  if (name == "TournamentData.xml") return CheckTournament(doc, checker, "TournamentData");
  if (name == "TournamentPointData.xml") return CheckTournament(doc, checker, "TournamentPointData");
  return true;
}
