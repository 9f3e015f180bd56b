#pragma once
// DataFileSchema: what makes a parsed data file a document of its kind. A
// stored file that fails these checks is damaged, like one that does not
// decrypt (DataFileStore restores its last good copy), so a file that merely
// parses is never taken for progress of zeros.
//
// Checked: the root element's name; that the profile has entries at all and
// the career, wheel and challenge documents at least one Level; and that
// every attribute the loaders read of an element that is there is present
// and, where a whole number is expected, is one. A profile entry may be
// missing as a whole (the loader skips it); the world cup documents are
// checked for their kind only, their entries are the world cup's to read.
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
