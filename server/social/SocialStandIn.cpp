/*
 * Answers HTTP requests from the users in data_. The constructor registers the handlers, after
 * which Bind has to come before Serve. A login trades a player's key for a random token kept in
 * tokens_, and the /me routes find the user again through that token. httplib runs handlers on
 * several threads, so mutex_ guards tokens_; data_ does not change after construction and is read
 * without the lock.
 */
#include "server/social/SocialStandIn.h"

#include <httplib.h>
#include <openssl/rand.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

constexpr const char* kJson = "application/json";

// Returns void so that a handler can write "return Fail(...)" and stop there.
void Fail(httplib::Response& res, int status, const std::string& message, const std::string& type, int code) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", {{"message", message}, {"type", type}, {"code", code}}}}.dump(), kJson);
}

// Each byte gives two hex digits, high half first: 0xa7 becomes "a7". The 24 bytes make a token of
// 48 characters.
std::string NewToken() {
  unsigned char bytes[24];
  RAND_bytes(bytes, sizeof bytes);
  static const char* hex = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += hex[b >> 4];
    token += hex[b & 15];
  }
  return token;
}

// The prefix must stand at the very start, in this exact case. Anything else gives an empty
// string, which matches nobody: FindByLoginKey refuses it and no issued token is empty.
std::string BearerOf(const std::string& authorization) {
  const std::string prefix = "Bearer ";
  return authorization.rfind(prefix, 0) == 0 ? authorization.substr(prefix.size()) : std::string();
}

// Empty items are dropped, so "a,,b" gives a and b. Spaces are kept as part of a name.
std::vector<std::string> SplitScope(const std::string& scope) {
  std::vector<std::string> out;
  std::stringstream in(scope);
  for (std::string item; std::getline(in, item, ',');) {
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

SocialStandIn::SocialStandIn(SocialStandInData data)
    : data_(std::move(data)), server_(std::make_unique<httplib::Server>()) {
  Routes();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the full
// type to delete it.
SocialStandIn::~SocialStandIn() = default;

// With port 0 the system picks the port, so callers must use the returned number.
int SocialStandIn::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

bool SocialStandIn::Serve() { return server_->listen_after_bind(); }

void SocialStandIn::Stop() { server_->stop(); }

// Expects "#rrggbb". "#1e90ff" is read as 0x1e90ff; the shifts and the cast to one byte split it
// into 30, 144 and 255.
std::string SocialStandIn::SolidPng(const std::string& color, int size) {
  const unsigned long rgb = std::stoul(color.substr(1), nullptr, 16);
  std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 3);
  for (size_t i = 0; i < pixels.size(); i += 3) {
    pixels[i] = static_cast<unsigned char>(rgb >> 16);
    pixels[i + 1] = static_cast<unsigned char>(rgb >> 8);
    pixels[i + 2] = static_cast<unsigned char>(rgb);
  }
  std::string png;
  stbi_write_png_to_func(
      [](void* context, void* data, int length) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(length));
      },
      &png, size, size, 3, pixels.data(), size * 3);
  return png;
}

// The lock covers only the token lookup. The returned pointer leads into data_, not tokens_, so it
// stays good after the lock is released.
const SocialStandInUser* SocialStandIn::UserOfToken(const std::string& authorization) const {
  std::lock_guard lock(mutex_);
  const auto it = tokens_.find(BearerOf(authorization));
  return it == tokens_.end() ? nullptr : data_.FindById(it->second.userId);
}

void SocialStandIn::Routes() {
  // The app is checked first, then the key, then the refusal; a token is made only once all three
  // pass.
  server_->Post("/oauth/login", [this](const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("app_id") != data_.appId) {
      return Fail(res, 401, "Unknown app", "OAuthException", 101);
    }
    const SocialStandInUser* user = data_.FindByLoginKey(BearerOf(req.get_header_value("Authorization")));
    if (user == nullptr) return Fail(res, 401, "Invalid login", "OAuthException", 190);
    if (user->refuses) return Fail(res, 403, "The player declined the login", "OAuthException", 200);
    nlohmann::json permissions = nlohmann::json::array();
    Session session{user->id, false};
    // A permission the user does not grant is reported as declined, but the login still succeeds.
    // The friends flag needs user_friends to be both asked for and granted.
    for (const std::string& asked : SplitScope(req.get_param_value("scope"))) {
      const bool granted = std::find(user->grants.begin(), user->grants.end(), asked) != user->grants.end();
      permissions.push_back({{"permission", asked}, {"status", granted ? "granted" : "declined"}});
      if (granted && asked == "user_friends") session.friends = true;
    }
    const std::string token = NewToken();
    {
      std::lock_guard lock(mutex_);
      tokens_[token] = session;
    }
    res.set_content(nlohmann::json{{"access_token", token}, {"permissions", permissions}}.dump(), kJson);
  });

  server_->Get("/me", [this](const httplib::Request& req, httplib::Response& res) {
    const SocialStandInUser* user = UserOfToken(req.get_header_value("Authorization"));
    if (user == nullptr) return Fail(res, 401, "An active access token is needed", "OAuthException", 2500);
    // A prepared answer replaces the normal one, but only after the token check.
    if (user->meAnswer) return res.set_content(*user->meAnswer, kJson);
    res.set_content(nlohmann::json{{"id", user->id}, {"name", user->name}}.dump(), kJson);
  });

  server_->Get("/me/friends", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string token = BearerOf(req.get_header_value("Authorization"));
    const SocialStandInUser* user = UserOfToken(req.get_header_value("Authorization"));
    if (user == nullptr) return Fail(res, 401, "An active access token is needed", "OAuthException", 2500);
    if (user->friendsAnswer) return res.set_content(*user->friendsAnswer, kJson);
    bool mayList = false;
    {
      // UserOfToken has released the lock, so it is taken again. The entry is sure to exist, since
      // tokens are never removed, and operator[] adds nothing.
      std::lock_guard lock(mutex_);
      mayList = tokens_[token].friends;
    }
    nlohmann::json list = nlohmann::json::array();
    // Friend ids without a user in the data are skipped, so total_count is the length of the list
    // sent, not of the user's own list.
    for (const std::string& id : mayList ? user->friends : std::vector<std::string>{}) {
      if (const SocialStandInUser* f = data_.FindById(id)) list.push_back({{"id", f->id}, {"name", f->name}});
    }
    res.set_content(nlohmann::json{{"data", list}, {"summary", {{"total_count", list.size()}}}}.dump(), kJson);
  });

  server_->Get(R"(/([0-9A-Za-z_.-]+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
    const SocialStandInUser* user = data_.FindById(req.matches[1]);
    if (user == nullptr) return Fail(res, 404, "Unknown user", "GraphMethodException", 100);
    // A file wins over a colour. If it cannot be read the answer is 404, with no fall back to the
    // colour.
    if (!user->pictureFile.empty()) {
      if (std::optional<std::string> bytes = ReadFile(user->pictureFile)) return res.set_content(*bytes, "image/png");
      return Fail(res, 404, "The picture cannot be read", "GraphMethodException", 100);
    }
    if (user->pictureColor.empty()) return Fail(res, 404, "No picture", "GraphMethodException", 100);
    res.set_content(SolidPng(user->pictureColor, user->pictureSize), "image/png");
  });
}
