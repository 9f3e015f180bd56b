#pragma once
// JsonFields: reading the animation data files field by field, with every
// fault reported where it lies ("Animators.json: controller 'Bowler':
// state 'RunUp': field 'length': must be a number"). Shared by the loaders
// of animator controllers and of clips.
//
// Every object may carry a "note" string; any other field a reader does not
// know is a fault, so a misspelt name is caught rather than silently
// defaulted.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine::jsonfields {

using nlohmann::json;

// Where a fault lies, and the list it is reported to.
class Where {
 public:
  Where(std::vector<std::string>& errors, std::string prefix) : errors_(errors), prefix_(std::move(prefix)) {}
  Where Sub(const std::string& part) const { return Where(errors_, prefix_ + ": " + part); }
  void Field(std::string_view field, std::string_view message) const;
  void Fault(std::string_view message) const;
  std::size_t count() const { return errors_.size(); }

 private:
  std::vector<std::string>& errors_;
  std::string prefix_;
};

std::string Seconds(float value);

// Unknown fields are faults; "note" is allowed everywhere but must be text.
void CheckFields(const json& obj, std::initializer_list<std::string_view> allowed, const Where& where);
// The member, or nullptr (reported when required).
const json* Member(const json& obj, std::string_view key, bool required, const Where& where);
void ReadString(const json& obj, std::string_view key, bool required, std::string& out, const Where& where);
// True when the field holds a finite number, now in `out`.
bool ReadNumber(const json& obj, std::string_view key, bool required, float& out, const Where& where);
void ReadBool(const json& obj, std::string_view key, bool& out, const Where& where);
void ReadInt(const json& obj, std::string_view key, bool required, int& out, const Where& where);
// True when `v` is [x, y, z] of finite numbers, now in `out`; else reported under `field`.
bool ReadVec3(const json& v, std::string_view field, glm::vec3& out, const Where& where);
// The array under `key`, or nullptr (reported if it is there but not an array).
const json* ReadArray(const json& obj, std::string_view key, bool required, const Where& where);
// The object under `key`, or nullptr (reported if it is there but not an object).
const json* ReadObject(const json& obj, std::string_view key, bool required, const Where& where);
// "state 'RunUp'" when the element has a usable name, else "state #3".
std::string Label(const json& obj, std::string_view kind, std::size_t index);
bool IsObject(const json& v, const Where& where);

}  // namespace engine::jsonfields
