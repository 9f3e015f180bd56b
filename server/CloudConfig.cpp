/*
 * Builds the settings of one service instance from layered sources. FromArgs first splits the
 * arguments into flags and other words, then settles the data folder, because the settings file is
 * looked for there. After that it walks one table of fields, and each field takes its text from
 * the first layer that has it, or keeps the default already in the struct. A non-empty `error`
 * means that reading stopped early or that a flag was left over, so the result is not complete.
 */
#include "server/CloudConfig.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace cloud {

namespace {

// One setting: its key, and a setter that parses text into the member and returns false to refuse
// it.
struct Field {
  const char* flag;  // also the key of the file and, upper-cased without '-', of the environment
  std::function<bool(CloudConfig&, const std::string&)> set;
};

bool ToInt(const std::string& text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "80x" leaves `end` on the x and is
  // refused. A number too big for a long comes back as the type's limit, which the range check
  // refuses too.
  if (text.empty() || *end != '\0' || value < 0 || value > 1'000'000) return false;
  out = static_cast<int>(value);
  return true;
}

bool ToDouble(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // Zero and negative numbers are refused, and so is NaN, which fails the comparison. `out` has
  // been written by then even when the answer is false.
  return !text.empty() && *end == '\0' && out > 0.0;
}

template <class T>
Field Number(const char* flag, T CloudConfig::*member) {
  return {flag, [member](CloudConfig& c, const std::string& v) {
            // The member's type picks the parser at compile time, so a double member accepts "2.5"
            // while an int member refuses it.
            if constexpr (std::is_same_v<T, int>) return ToInt(v, c.*member);
            else return ToDouble(v, c.*member);
          }};
}

Field Text(const char* flag, std::string CloudConfig::*member) {
  return {flag, [member](CloudConfig& c, const std::string& v) {
            c.*member = v;
            return true;
          }};
}

const std::vector<Field>& Fields() {
  static const std::vector<Field> fields{
      Text("host", &CloudConfig::host),
      Number("port", &CloudConfig::port),
      Text("postgres", &CloudConfig::postgres),
      Text("assets-dir", &CloudConfig::assetsDir),
      Text("admin-token", &CloudConfig::adminToken),
      Number("connections", &CloudConfig::connections),
      Number("workers", &CloudConfig::workers),
      Number("max-body-bytes", &CloudConfig::maxBodyBytes),
      Number("writes-per-second", &CloudConfig::writesPerSecond),
      Number("write-burst", &CloudConfig::writeBurst),
      Number("reads-per-second", &CloudConfig::readsPerSecond),
      Number("read-burst", &CloudConfig::readBurst),
      Number("registrations-per-second", &CloudConfig::registrationsPerSecond),
      Number("registration-burst", &CloudConfig::registrationBurst),
  };
  return fields;
}

std::string EnvName(const std::string& flag) {
  std::string name = "WICKETWHEEL_CLOUD_";
  for (char c : flag) {
    // For example, "max-body-bytes" gives WICKETWHEEL_CLOUD_MAXBODYBYTES. The cast is needed
    // because toupper is undefined for negative char values.
    if (c != '-') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

std::map<std::string, std::string> FileLayer(const std::string& dataDir, std::string& error) {
  std::map<std::string, std::string> values;
  std::ifstream in(dataDir + "/cloud-settings.json");
  // A missing file is no error: the layer is just empty.
  if (!in) return values;
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json file = nlohmann::json::parse(text.str(), nullptr, false);
  if (!file.is_object()) {
    error = dataDir + "/cloud-settings.json is not a JSON object";
    return values;
  }
  for (const auto& [key, value] : file.items()) {
    // Other JSON types go back to text so that they pass through the same setters: 9000 and "9000"
    // both arrive as 9000.
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return values;
}

}  // namespace

std::string CloudConfig::AssetsPath() const { return assetsDir.empty() ? WW_CLOUD_DEFAULT_ASSETS_DIR : assetsDir; }

CloudConfig CloudConfig::FromArgs(const std::vector<std::string>& args, std::vector<std::string>& rest,
                                  std::string& error) {
  std::map<std::string, std::string> flags;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].rfind("--", 0) != 0) {
      rest.push_back(args[i]);
      continue;
    }
    if (i + 1 >= args.size()) {
      error = args[i] + " needs a value";
      return {};
    }
    // The next argument is the value whatever it looks like, even if it starts with "--". When a
    // flag is repeated, the last one wins.
    flags[args[i].substr(2)] = args[i + 1];
    ++i;
  }
  CloudConfig config;
  if (auto it = flags.find("data-dir"); it != flags.end()) {
    config.dataDir = it->second;
  } else if (const char* env = std::getenv("WICKETWHEEL_CLOUD_DATADIR")) {
    config.dataDir = env;
  }
  const std::map<std::string, std::string> file = FileLayer(config.dataDir, error);
  if (!error.empty()) return config;
  for (const Field& field : Fields()) {
    std::string value;
    bool found = false;
    if (auto it = flags.find(field.flag); it != flags.end()) {
      value = it->second, found = true;
    } else if (const char* env = std::getenv(EnvName(field.flag).c_str())) {
      // A variable that is set but empty counts as found: it hides the file's value, blanks a text
      // field and is refused for a number.
      value = env, found = true;
    } else if (auto f = file.find(field.flag); f != file.end()) {
      value = f->second, found = true;
    }
    if (found && !field.set(config, value)) {
      error = std::string("bad value for ") + field.flag;  // the value may be a secret: not repeated
      return config;
    }
    // Known flags are removed as they are handled, so what remains after the loop is unknown.
    // data-dir is not in the table and is removed separately.
    flags.erase(field.flag);
  }
  flags.erase("data-dir");
  if (!flags.empty()) error = "unknown flag --" + flags.begin()->first;
  return config;
}

const char* CloudConfig::FlagsHelp() {
  return "  --data-dir DIR            the service's data folder (SQLite file, cloud-settings.json)\n"
         "  --host ADDR --port N      where to listen (port 0: any free port)\n"
         "  --postgres CONNINFO       use PostgreSQL instead of SQLite\n"
         "  --assets-dir DIR          the game's assets that run records are replayed against\n"
         "  --admin-token TOKEN       the token that may set the remote values\n"
         "  --connections N --workers N --max-body-bytes N\n"
         "  --writes-per-second R --write-burst N --reads-per-second R --read-burst N\n"
         "  --registrations-per-second R --registration-burst N\n"
         "Each flag may also come from WICKETWHEEL_CLOUD_<FLAG> (upper case, no dashes)\n"
         "or from cloud-settings.json in the data folder.\n";
}

}  // namespace cloud
