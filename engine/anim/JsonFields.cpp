/*
 * Reads typed members out of JSON objects and turns each mismatch into a message instead of an
 * exception. The readers look a member up through Member, test its kind, and write the output only
 * on success, so a caller's default survives a fault and reading can go on to collect further
 * ones. Where objects carry their own path prefix but append to one shared list, which must
 * outlive them.
 */
#include "engine/anim/JsonFields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace engine::jsonfields {

void Where::Field(std::string_view field, std::string_view message) const {
  errors_.push_back(prefix_ + ": field '" + std::string(field) + "': " + std::string(message));
}

void Where::Fault(std::string_view message) const { errors_.push_back(prefix_ + ": " + std::string(message)); }

// Stream formatting drops trailing zeros, so 0.5 reads as "0.5" where std::to_string would give
// "0.500000".
std::string Seconds(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The argument must already be an object, since it.key() throws on an array's elements; IsObject
// is the test for that.
void CheckFields(const json& obj, std::initializer_list<std::string_view> allowed, const Where& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (it.key() == "note") {
      if (!it->is_string()) where.Field("note", "must be a string");
      continue;
    }
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
      where.Field(it.key(), "is not a known field (misspelt?)");
    }
  }
}

// The pointer leads into obj itself, so it is good only while obj lives unchanged. An explicit
// JSON null counts as present and is left for the caller's kind test to reject.
const json* Member(const json& obj, std::string_view key, bool required, const Where& where) {
  auto it = obj.find(key);
  if (it != obj.end()) return &*it;
  if (required) where.Field(key, "is missing");
  return nullptr;
}

void ReadString(const json& obj, std::string_view key, bool required, std::string& out, const Where& where) {
  const json* v = Member(obj, key, required, where);
  if (!v) return;
  // The kind is tested first because get_ref throws on a value that is not a string.
  if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
    where.Field(key, "must be a non-empty string");
    return;
  }
  out = v->get<std::string>();
}

bool ReadNumber(const json& obj, std::string_view key, bool required, float& out, const Where& where) {
  const json* v = Member(obj, key, required, where);
  // An absent optional field returns false without a fault, so false alone does not mean an error
  // was reported.
  if (!v) return false;
  if (!v->is_number() || !std::isfinite(v->get<double>())) {
    where.Field(key, "must be a number");
    return false;
  }
  out = static_cast<float>(v->get<double>());
  return true;
}

void ReadBool(const json& obj, std::string_view key, bool& out, const Where& where) {
  const json* v = Member(obj, key, true, where);
  if (!v) return;
  if (!v->is_boolean()) {
    where.Field(key, "must be true or false");
    return;
  }
  out = v->get<bool>();
}

void ReadInt(const json& obj, std::string_view key, bool required, int& out, const Where& where) {
  const json* v = Member(obj, key, required, where);
  if (!v) return;
  bool fits = false;
  // Unsigned values are tested first because is_number_integer is true for them too, and a huge
  // one read as int64 could wrap to a small negative and pass. Here 3000000000 exceeds INT_MAX and
  // is refused. A value written as 3.0 is a float, enters neither branch and is refused as well.
  if (v->is_number_unsigned()) {
    fits = v->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
  } else if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    fits = i >= INT_MIN && i <= INT_MAX;
  }
  if (!fits) {
    where.Field(key, "must be a whole number");
    return;
  }
  out = v->get<int>();
}

bool ReadVec3(const json& v, std::string_view field, glm::vec3& out, const Where& where) {
  // The whole array is checked before out is touched, so a bad third number cannot leave a
  // half-written vector.
  const bool ok = v.is_array() && v.size() == 3 && std::all_of(v.begin(), v.end(), [](const json& n) {
                    return n.is_number() && std::isfinite(n.get<double>());
                  });
  if (!ok) {
    where.Field(field, "must be [x, y, z] of numbers");
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

namespace {
// The member if it is there and of the kind, else nullptr (reported if it is there but of another kind).
const json* ReadKind(const json& obj, std::string_view key, bool required, bool (json::*is)() const noexcept,
                     std::string_view kind, const Where& where) {
  const json* v = Member(obj, key, required, where);
  if (v && !(v->*is)()) {
    where.Field(key, "must be " + std::string(kind));
    return nullptr;
  }
  return v;
}
}  // namespace

const json* ReadArray(const json& obj, std::string_view key, bool required, const Where& where) {
  return ReadKind(obj, key, required, &json::is_array, "an array", where);
}

const json* ReadObject(const json& obj, std::string_view key, bool required, const Where& where) {
  return ReadKind(obj, key, required, &json::is_object, "an object", where);
}

std::string Label(const json& obj, std::string_view kind, std::size_t index) {
  // A non-object element takes end() on both sides and so falls through to its number, which
  // counts from one: index 2 gives #3.
  auto it = obj.is_object() ? obj.find("name") : obj.end();
  if (it != obj.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
    return std::string(kind) + " '" + it->get<std::string>() + "'";
  }
  return std::string(kind) + " #" + std::to_string(index + 1);
}

bool IsObject(const json& v, const Where& where) {
  if (v.is_object()) return true;
  where.Fault("must be an object");
  return false;
}

}  // namespace engine::jsonfields
