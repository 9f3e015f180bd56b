#pragma once
// RemoteValues: the remote configuration as fetched — the live match record
// and its two switches. Read from the service's JSON answer key by key.
#include <string>

#include "core/FirebaseDataValues.h"

struct RemoteValues {
  bool ShouldFetchData = false;      // "yes" (any case) offers the live match at all
  bool IsLiveGameAvailable = false;  // "yes" (any case): it may be played now
  FirebaseDataValues data;
};

// False when the answer is not a JSON object of strings, or when it offers a
// live match whose record cannot be played (`error` says which member).
bool ParseRemoteValues(const std::string& body, RemoteValues& out, std::string& error);
