#pragma once
// DataEncryptor: AES-256-ECB with PKCS#7 padding and standard Base64, over
// OpenSSL's EVP. The 32-byte key is a setting ("dataFileKey"), the same for
// every install; SetKey installs it at start-up. Base64 format errors are
// logged and the input is returned unchanged; other failures (a ciphertext of
// the wrong length or padding, no key) are logged and give an empty result.
#include <string>

class DataEncryptor {
 public:
  static void SetKey(const std::string& key32);  // must be 32 bytes
  static bool HasKey();

  static std::string Encrypt(const std::string& toEncrypt);
  static std::string Decrypt(const std::string& toDecrypt);
  static std::string GetEncryptedString(const std::string& toEncrypt);  // Encrypt, "/" -> "#"
  static std::string EncryptBase64(const std::string& toEncrypt);
  static std::string DecryptBase64(const std::string& toDecrypt);

  // Decrypt that also tells whether the text was Base64 and decrypted cleanly
  // (false: logged and `plain` holds the input, as Decrypt returns it, or empty
  // when decryption itself failed).
  static bool TryDecrypt(const std::string& toDecrypt, std::string& plain, bool& wasBase64);
};
