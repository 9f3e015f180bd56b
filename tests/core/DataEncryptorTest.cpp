/*
 * Pins down the stored format of the game's data files, AES-256 text in Base64, with fixed
 * answers, round trips and damaged input. The encryptor keeps one key for the whole process, so
 * the fixture installs a known one before each of its tests. Failures come in two kinds: text that
 * is not Base64 is returned unchanged, while Base64 that does not decrypt gives an empty string.
 * Both are logged, and LogCapture lets a test read those lines. The last test installs the key
 * through the engine's setting instead.
 */
#include "core/DataEncryptor.h"

#include <gtest/gtest.h>

#include <string>

#include "DataFileTestSupport.h"
#include "core/DataFileKey.h"
#include "engine/Settings.h"
#include "support/TestEngine.h"

namespace {

using datafiletest::LogCapture;
using datafiletest::ScopedKey;

const std::string kTestKey = "01234567890123456789012345678901";

class DataEncryptorTest : public ::testing::Test {
 protected:
  ScopedKey key_{kTestKey};
  LogCapture quiet_;  // keeps expected errors off the output; tests nest their own
};

struct KnownAnswer {
  std::string plain;
  std::string cipher;  // Base64 of AES-256-ECB/PKCS#7 under kTestKey, computed outside the game
};

TEST_F(DataEncryptorTest, MatchesKnownAnswers) {
  // PKCS#7 pads up to a whole number of 16-byte blocks. The 46-byte XML becomes 48 bytes, three
  // blocks, and so 64 Base64 characters; the 12-byte name becomes one block and 24 characters.
  const KnownAnswer cases[] = {
      {"", "ZtEmVFEl3mi4IaJndzuecw=="},  // one block of pure padding
      {"Wicket Wheel", "r/B+/fGWZSIqcucQ9U9xQQ=="},
      {"<UserData><CoinValue value=\"200\" /></UserData>",
       "GUH4Ea/bL1FncRVHc06W0rR1BFEDuZVEmfV9JkY29g9EDhUA1oasEepypYFK4jmF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataEncryptor::Encrypt(c.plain), c.cipher) << c.plain;
    EXPECT_EQ(DataEncryptor::Decrypt(c.cipher), c.plain) << c.cipher;
  }
}

TEST_F(DataEncryptorTest, RoundTripsAcrossBlockBoundariesAndUtf8) {
  // Lengths 15, 16 and 17 straddle one block: they encrypt to 16, 32 and 32 bytes, since a full
  // block gains a whole block of padding. The explicit length 10 keeps the text after the NUL,
  // where a plain C string would end.
  const std::string texts[] = {
      std::string(15, 'a'), std::string(16, 'b'), std::string(17, 'c'), std::string(5000, 'x'),
      "caf\xC3\xA9 \xE2\x82\xB9 \xF0\x9F\x8F\x8F",  // multi-byte UTF-8 survives byte for byte
      std::string("nul\0inside", 10),
  };
  for (const auto& text : texts) {
    const std::string cipher = DataEncryptor::Encrypt(text);
    EXPECT_EQ(cipher.size() % 4, 0u);
    EXPECT_EQ(cipher.find('\n'), std::string::npos);
    std::string plain;
    bool wasBase64 = false;
    EXPECT_TRUE(DataEncryptor::TryDecrypt(cipher, plain, wasBase64));
    EXPECT_TRUE(wasBase64);
    EXPECT_EQ(plain, text);
  }
}

TEST_F(DataEncryptorTest, GetEncryptedStringReplacesOnlySlashes) {
  // The cipher text of "Wicket Wheel" holds "/", "+" and "=".
  EXPECT_EQ(DataEncryptor::GetEncryptedString("Wicket Wheel"), "r#B+#fGWZSIqcucQ9U9xQQ==");
}

TEST_F(DataEncryptorTest, Base64HelpersUseTheStandardPaddedAlphabet) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"hello", "aGVsbG8="},
      {"\xFB\xFF", "+/8="},
      {"\xFF\xFE\xFD", "//79"},
      {"ab", "YWI="},
      {"abcd", "YWJjZA=="},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(DataEncryptor::EncryptBase64(bytes), text);
    EXPECT_EQ(DataEncryptor::DecryptBase64(text), bytes);
  }
  const std::string long_(200, 'z');  // long enough that a line-wrapping encoder would wrap
  EXPECT_EQ(DataEncryptor::EncryptBase64(long_).find('\n'), std::string::npos);
  EXPECT_EQ(DataEncryptor::DecryptBase64(DataEncryptor::EncryptBase64(long_)), long_);
}

TEST_F(DataEncryptorTest, TextThatIsNotBase64IsLoggedAndReturnedUnchanged) {
  const std::string cases[] = {
      "<UserData><CoinValue value=\"1\" /></UserData>",
      "abc",        // not whole quads
      "ab=c",       // pad inside
      "a===",       // three pads
      "====",
      "aGVs bG8=",  // whitespace
      "aGVsbG8=\n",
      "aGVs#G8=",   // the GetEncryptedString form is not Base64
      "r/B+/fGWZSIqcucQ9U9xQQ==\r",
  };
  for (const auto& text : cases) {
    // A fresh capture in each round makes the count exact: DecryptBase64, Decrypt and TryDecrypt
    // each log one error for the same text, three in all.
    LogCapture log;
    EXPECT_EQ(DataEncryptor::DecryptBase64(text), text);
    EXPECT_EQ(DataEncryptor::Decrypt(text), text);
    std::string plain;
    // Starts as the opposite of the expected result, so the check fails if TryDecrypt leaves it
    // unset.
    bool wasBase64 = true;
    EXPECT_FALSE(DataEncryptor::TryDecrypt(text, plain, wasBase64));
    EXPECT_FALSE(wasBase64);
    EXPECT_EQ(plain, text);
    EXPECT_EQ(log.ErrorCount(), 3) << text;
    EXPECT_TRUE(log.HasError("format error")) << text;
  }
}

TEST_F(DataEncryptorTest, BadCiphertextIsLoggedAndGivesNothing) {
  // The text is 45 bytes, so its cipher is 48 bytes or 64 characters. Cutting 24 characters leaves
  // 40, which is 30 bytes and no whole number of blocks. Keeping 32 bytes ends the plain text on a
  // space, value 32, which is no possible pad length for a block of 16.
  const std::string good = DataEncryptor::Encrypt("a text longer than one block of sixteen bytes");
  std::string otherKeysCipher;
  {
    ScopedKey other("98765432109876543210987654321098");
    otherKeysCipher = DataEncryptor::Encrypt("written under another key");
  }
  DataEncryptor::SetKey(kTestKey);
  const std::string cases[] = {
      "",                              // no block at all
      "aGVsbG8=",                      // 5 bytes: not whole blocks
      good.substr(0, good.size() - 24),  // truncated mid-block
      DataEncryptor::EncryptBase64(DataEncryptor::DecryptBase64(good).substr(0, 32)),  // last block lost: bad padding
      otherKeysCipher,
  };
  for (const auto& text : cases) {
    LogCapture log;
    std::string plain = "unchanged?";
    bool wasBase64 = false;
    EXPECT_FALSE(DataEncryptor::TryDecrypt(text, plain, wasBase64)) << text;
    // Still true on failure: this flag is how a caller tells broken cipher text from text that was
    // never encrypted.
    EXPECT_TRUE(wasBase64);
    EXPECT_EQ(plain, "");
    EXPECT_EQ(DataEncryptor::Decrypt(text), "");
    EXPECT_TRUE(log.HasError("DataEncryptor.Decrypt")) << text;
  }
}

TEST_F(DataEncryptorTest, AKeyOfTheWrongLengthIsRefusedWithoutLoggingIt) {
  const std::string shortKey = "0123456789012345678901234567890";  // 31
  LogCapture log;
  DataEncryptor::SetKey(shortKey);
  // The fixture had installed a valid key, so a refused one also drops the key before it; nothing
  // is then encrypted under a stale key.
  EXPECT_FALSE(DataEncryptor::HasKey());
  EXPECT_EQ(DataEncryptor::Encrypt("anything"), "");
  EXPECT_EQ(DataEncryptor::Decrypt("ZtEmVFEl3mi4IaJndzuecw=="), "");
  EXPECT_TRUE(log.HasError("32 bytes"));
  EXPECT_TRUE(log.HasError("no key"));
  EXPECT_FALSE(log.AnyLineContains(shortKey));
}

// The key comes from the setting; the packaged one is 32 digits.
TEST(DataFileKeyTest, InstallsTheSettingAndRefusesABadOne) {
  testsupport::TestEngine engine;
  ScopedKey restore{kTestKey};
  InstallDataFileKey();
  ASSERT_TRUE(DataEncryptor::HasKey());
  const std::string packaged = datafiletest::PackagedKey();
  ASSERT_EQ(packaged.size(), 32u);
  std::string expected;
  {
    ScopedKey direct(packaged);
    expected = DataEncryptor::Encrypt("same key");
  }
  InstallDataFileKey();
  EXPECT_EQ(DataEncryptor::Encrypt("same key"), expected);

  // Twenty digits, twelve short. The refusal must name the needed length but never print the key
  // itself.
  const std::string badKey = "12345678901234567890";
  engine::settings().Set("dataFileKey", badKey);
  LogCapture log;
  InstallDataFileKey();
  EXPECT_FALSE(DataEncryptor::HasKey());
  EXPECT_TRUE(log.HasError("32"));
  EXPECT_FALSE(log.AnyLineContains(badKey));
}

}  // namespace
