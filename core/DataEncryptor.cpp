/*
 * Turns text into padded AES blocks wrapped in Base64 and back again. Encryption runs RunCipher
 * and then Base64Encode; decryption runs Base64Decode first and RunCipher second, so a text that
 * is not Base64 never reaches the cipher. Every call shares the one key held by Key(), which
 * SetKey must fill before the first encryption or decryption. Failures are logged and shown in the
 * return value, not thrown.
 */
#include "core/DataEncryptor.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>

#include "engine/Log.h"

namespace {

constexpr size_t kKeyBytes = 32;

// Holds either nothing or exactly 32 bytes, since SetKey is the only writer. No lock guards it,
// and saves encrypt on the writer's thread, so the key has to be installed before saving starts.
std::string& Key() {
  static std::string key;
  return key;
}

bool IsBase64Letter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict standard Base64: whole quads, alphabet letters only, and "=" only as
// one or two trailing pad characters. No whitespace, so a plain XML text is
// never mistaken for Base64.
bool IsStrictBase64(const std::string& text) {
  if (text.size() % 4 != 0) return false;
  size_t pads = 0;
  while (pads < 2 && pads < text.size() && text[text.size() - 1 - pads] == '=') ++pads;
  for (size_t i = 0; i < text.size() - pads; ++i) {
    if (!IsBase64Letter(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::string Base64Encode(const std::string& bytes) {
  // Each started group of 3 bytes becomes 4 letters: 5 bytes give 4 * ((5 + 2) / 3) = 8, plus 1
  // for the terminator, which the resize below cuts off again.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // +1: EVP writes a terminator
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

// nullopt when the text is not strict Base64.
std::optional<std::string> Base64Decode(const std::string& text) {
  if (!IsStrictBase64(text)) return std::nullopt;
  // Empty text passes the strict check. It must leave here because text.back() below needs at
  // least one character.
  if (text.empty()) return std::string();
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts the pad characters as zero bytes; drop them.
  size_t pads = 0;
  if (text.back() == '=') ++pads;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++pads;
  // For "TWE=" the decoder reports 3 bytes; one pad leaves the 2 real ones, "Ma".
  out.resize(static_cast<size_t>(n) - pads);
  return out;
}

void LogFormatError(const char* operation) {
  engine::Log::Error(std::string("DataEncryptor.") + operation + ": format error, the text is not valid Base64");
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// AES-256-ECB with PKCS#7 padding (the EVP default). nullopt on any failure.
std::optional<std::string> RunCipher(const std::string& input, bool encrypt) {
  // EVP reads 32 key bytes from the bare pointer without knowing the string's length, so a shorter
  // key must not get past this line.
  if (Key().size() != kKeyBytes) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  const auto* key = reinterpret_cast<const unsigned char*>(Key().data());
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes, so the output can outgrow the input by a whole block: 20 bytes
  // encrypt to 32, and 16 also to 32.
  std::string out(input.size() + 16, '\0');
  int written = 0;
  int tail = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  // The final call handles the last block and its padding, so it must write right behind what the
  // update produced. When decrypting, this is where a wrong length or bad padding shows up.
  if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1) {
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

bool CheckKey(const char* operation) {
  if (Key().size() == kKeyBytes) return true;
  engine::Log::Error(std::string("DataEncryptor.") + operation + ": no key is installed");
  return false;
}

}  // namespace

void DataEncryptor::SetKey(const std::string& key32) {
  if (key32.size() != kKeyBytes) {
    // The key itself is never logged.
    engine::Log::Error("DataEncryptor: the key must be 32 bytes, got " + std::to_string(key32.size()) +
                       "; no key is installed");
    // A rejected key also drops an earlier valid one, so later calls fail instead of going on with
    // the old key.
    Key().clear();
    return;
  }
  Key() = key32;
}

bool DataEncryptor::HasKey() { return Key().size() == kKeyBytes; }

// An empty result always means failure: even empty text encrypts to one padding block of 16 bytes,
// which is 24 letters.
std::string DataEncryptor::Encrypt(const std::string& toEncrypt) {
  if (!CheckKey("Encrypt")) return std::string();
  const auto cipher = RunCipher(toEncrypt, true);
  if (!cipher) {
    engine::Log::Error("DataEncryptor.Encrypt: the cipher failed");
    return std::string();
  }
  return Base64Encode(*cipher);
}

std::string DataEncryptor::Decrypt(const std::string& toDecrypt) {
  std::string plain;
  bool wasBase64 = false;
  TryDecrypt(toDecrypt, plain, wasBase64);
  return plain;
}

bool DataEncryptor::TryDecrypt(const std::string& toDecrypt, std::string& plain, bool& wasBase64) {
  const auto cipher = Base64Decode(toDecrypt);
  // Set before the key check and the cipher, so that on false the caller can tell plain text
  // (passed through in `plain`) from ciphertext that did not open. DataFileStore relies on this to
  // accept plain XML files.
  wasBase64 = cipher.has_value();
  if (!wasBase64) {
    LogFormatError("Decrypt");
    plain = toDecrypt;
    return false;
  }
  plain.clear();
  // Empty input gets this far too, as valid Base64, but fails in the cipher because at least one
  // padded block is expected.
  if (!CheckKey("Decrypt")) return false;
  auto decrypted = RunCipher(*cipher, false);
  if (!decrypted) {
    engine::Log::Error("DataEncryptor.Decrypt: the ciphertext has a wrong length or padding, or the key is wrong");
    return false;
  }
  plain = std::move(*decrypted);
  return true;
}

// "ab/c" becomes "ab#c". "#" is not a Base64 letter, so such a text must have its "/" put back
// before Decrypt can open it. A failed encryption stays empty.
std::string DataEncryptor::GetEncryptedString(const std::string& toEncrypt) {
  std::string text = Encrypt(toEncrypt);
  for (char& c : text) {
    if (c == '/') c = '#';
  }
  return text;
}

std::string DataEncryptor::EncryptBase64(const std::string& toEncrypt) { return Base64Encode(toEncrypt); }

std::string DataEncryptor::DecryptBase64(const std::string& toDecrypt) {
  auto bytes = Base64Decode(toDecrypt);
  if (!bytes) {
    LogFormatError("DecryptBase64");
    return toDecrypt;
  }
  return std::move(*bytes);
}
