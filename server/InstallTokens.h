#pragma once
// Install tokens: the secret an install is given on first contact and must
// show with every write to its own record. The service keeps only a hash of
// each token, so a copy of its database cannot be used to write as anyone.
#include <string>

namespace cloud {

std::string NewInstallToken();                    // 32 random bytes, hex
std::string HashToken(const std::string& token);  // SHA-256, hex
std::string Sha256Hex(const std::string& bytes);
bool SameHash(const std::string& a, const std::string& b);  // in constant time

}  // namespace cloud
