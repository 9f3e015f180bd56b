#pragma once
// DataFileSchema: what makes a parsed data file a document of its kind. A
// stored file that fails these checks is damaged, like one that does not
// decrypt (DataFileStore restores its last good copy), so a file that merely
// parses is never taken for progress of zeros.
//
// Checked: the root element's name; the entries the game's progress and
// designs live in (the profile's level, sub-level, coins, challenge level and
// powers; at least one Level of the career, wheel and challenge documents;
// the Tournament of the world cup documents); and that every attribute the
// loaders read is present and, where a whole number is expected, is one.
// Whether a number lies in its range is not this check's concern: the loaders
// reject an out-of-range record on its own and keep the rest.
#include <string>

#include <pugixml.hpp>

class DataFileSchema {
 public:
  // True when `doc` has the shape of the data file `name` ("UserData.xml"
  // and its five siblings); other names pass unchecked. `fault` names the
  // element and attribute of the first fault.
  static bool Check(const std::string& name, const pugi::xml_document& doc, std::string& fault);
};
