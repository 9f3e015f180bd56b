#pragma once
// SocialStandIn: a small stand-in of the social network's HTTP API, for the
// tests and for local play (the real network cannot run here). It speaks the
// part of the API the game uses:
//
//   POST /oauth/login  form app_id, scope (comma-separated permissions);
//                      header "Authorization: Bearer <the player's login key>"
//                      -> {"access_token", "permissions": [{"permission","status"}]}
//                      401 unknown app or player, 403 the player declines
//   GET /me            -> {"id","name"}                   (access token needed)
//   GET /me/friends    -> {"data": [{"id","name"}], "summary": {"total_count"}}
//                      (access token needed; empty without "user_friends")
//   GET /{id}/picture  -> the user's small picture (PNG), 404 without one
//
// Errors are answered the network's way: {"error": {"message", "type", "code"}}.
// Access tokens live in memory for the life of the process.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/social/SocialStandInData.h"

namespace httplib {
class Server;
}

class SocialStandIn {
 public:
  explicit SocialStandIn(SocialStandInData data);
  ~SocialStandIn();
  SocialStandIn(const SocialStandIn&) = delete;
  SocialStandIn& operator=(const SocialStandIn&) = delete;

  // Binds `host`:`port` (0: any free port); the port bound, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop (blocks the calling thread).
  bool Serve();
  void Stop();

  // A generated square picture of one colour, as PNG bytes.
  static std::string SolidPng(const std::string& color, int size);

 private:
  void Routes();
  const SocialStandInUser* UserOfToken(const std::string& authorization) const;

  SocialStandInData data_;
  std::unique_ptr<httplib::Server> server_;
  mutable std::mutex mutex_;
  struct Session {
    std::string userId;
    bool friends = false;  // "user_friends" granted
  };
  std::map<std::string, Session> tokens_;
};
