/*
 * Checks how a data file moves between its template, its encrypted primary and its last good copy,
 * by comparing what the store returns with the bytes left on disk. Setup writes the template and
 * installs the key, without which the store refuses to work. A load gives a document, SaveXML
 * hands over its text, and Flush must succeed before a test looks at the saved bytes. The same
 * file name carries the suffixes .bak for the last good copy, .damaged for a rejected file and
 * .tmp- for an unfinished write.
 */
#include "core/DataFileStore.h"

#include <gtest/gtest.h>

#include <string>

#include "DataFileTestSupport.h"
#include "core/DataEncryptor.h"
#include "core/DataFileKey.h"

namespace {

using datafiletest::LogCapture;

constexpr const char* kName = "Sample.xml";
constexpr const char* kTemplatePath = "DataFiles/Sample";
constexpr const char* kTemplate =
    "<Sample>\n  <CoinValue value=\"200\" />\n  <Power id=\"1\" value=\"3\" Desc=\"Hit &amp; Run\" />\n</Sample>\n";

int Coins(const pugi::xml_document& doc) { return doc.document_element().child("CoinValue").attribute("value").as_int(-1); }

void SetCoins(pugi::xml_document& doc, int coins) {
  doc.document_element().child("CoinValue").attribute("value").set_value(coins);
}

// Fails on an empty text, a length that is not a multiple of four or a character outside the
// alphabet, so one line break or XML bracket is enough to reject it.
bool IsPureBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return false;
  for (char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/' || c == '=';
    if (!letter) return false;
  }
  return true;
}

class DataFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.assets().WriteTemplate(kTemplatePath, kTemplate);
    // The key comes from the engine's settings, so env_ has to exist first. A failed assertion
    // here makes googletest skip the test body.
    InstallDataFileKey();
    ASSERT_TRUE(DataEncryptor::HasKey());
  }

  // The stored file decrypted and parsed, as a later run would read it.
  std::unique_ptr<pugi::xml_document> ReadBack(const std::string& name) {
    std::string plain;
    bool wasBase64 = false;
    // Goes past the store and its fallbacks: a damaged primary gives null here, where LoadOrCreate
    // would answer from the last good copy.
    if (!DataEncryptor::TryDecrypt(env_.Stored(name), plain, wasBase64)) return nullptr;
    auto doc = std::make_unique<pugi::xml_document>();
    if (!doc->load_string(plain.c_str())) return nullptr;
    return doc;
  }

  // A stored file and its last good copy (the save before) holding `coins`.
  void SaveWithCoins(int coins) {
    auto doc = DataFileStore::LoadOrCreate(kName, kTemplatePath);
    ASSERT_NE(doc, nullptr);
    SetCoins(*doc, coins);
    // After this save the primary holds the new coins and .bak the older ones; saving the same
    // document again moves the new coins into .bak too. With 555 on a fresh file, .bak goes from
    // 200 to 555.
    ASSERT_TRUE(DataFileStore::SaveXML(*doc, kName, true));
    ASSERT_TRUE(DataFileStore::Flush());
    ASSERT_TRUE(DataFileStore::SaveXML(*doc, kName, true));
    ASSERT_TRUE(DataFileStore::Flush());
  }

  datafiletest::StoreEngine env_;
  LogCapture log_;  // keeps expected errors off the output; tests may nest their own
};

TEST_F(DataFileStoreTest, FirstRunCreatesTheFileFromItsTemplateAndReadsItBack) {
  ASSERT_FALSE(DataFileStore::FileExists(kName));
  auto doc = DataFileStore::LoadOrCreate(kName, kTemplatePath);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Coins(*doc), 200);
  EXPECT_STREQ(doc->document_element().child("Power").attribute("Desc").value(), "Hit & Run");
  // No Flush is needed: a file made from its template is on disk when LoadOrCreate returns.
  EXPECT_TRUE(DataFileStore::FileExists(kName));
  const std::string stored = env_.Stored(kName);
  EXPECT_TRUE(IsPureBase64(stored)) << stored;
  EXPECT_EQ(DataEncryptor::Decrypt(stored), DataFileStore::ToText(*doc));
  EXPECT_FALSE(env_.Exists(std::string(kName) + ".bak")) << "the template is the only older copy";
  EXPECT_EQ(log_.ErrorCount(), 0);
}

TEST_F(DataFileStoreTest, SavedDocumentParsesBackEqual) {
  auto doc = DataFileStore::LoadOrCreate(kName, kTemplatePath);
  ASSERT_NE(doc, nullptr);
  SetCoins(*doc, 12345);
  auto extra = doc->document_element().append_child("TshirtID");
  extra.append_attribute("value") = 4;
  extra.append_attribute("OwenedTshirts") = "1,2,<4>&\"caf\xC3\xA9\"";
  ASSERT_TRUE(DataFileStore::SaveXML(*doc, kName, true));
  ASSERT_TRUE(DataFileStore::Flush());

  const std::string stored = env_.Stored(kName);
  EXPECT_TRUE(IsPureBase64(stored)) << "stored bytes are Base64 ASCII, no newline";
  const std::string text = DataFileStore::ToText(*doc);
  EXPECT_EQ(text.find("<?xml"), std::string::npos);
  EXPECT_NE(text.find("\n\t<CoinValue"), std::string::npos) << "indented text form";
  auto back = DataFileStore::ParseXML(kName, true, false);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(DataFileStore::ToText(*back), text);
  EXPECT_STREQ(back->document_element().child("TshirtID").attribute("OwenedTshirts").value(),
               "1,2,<4>&\"caf\xC3\xA9\"");
  EXPECT_EQ(log_.ErrorCount(), 0);
}

TEST_F(DataFileStoreTest, PlainXmlStoredFileIsAcceptedThenStoredEncrypted) {
  const std::string plain = "<Sample><CoinValue value=\"77\" /></Sample>";
  env_.Store(kName, plain);
  LogCapture log;
  auto doc = DataFileStore::LoadOrCreate(kName, kTemplatePath);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Coins(*doc), 77);
  // Decryption logs the error and hands the text back unchanged, and the store then parses it as
  // XML.
  EXPECT_TRUE(log.HasError("format error"));
  EXPECT_EQ(env_.Stored(kName), plain) << "left as it is until its next save";
  EXPECT_FALSE(env_.Exists(std::string(kName) + ".damaged"));
  auto direct = DataFileStore::ParseXML(kName, true, false);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(Coins(*direct), 77);

  ASSERT_TRUE(DataFileStore::SaveXML(*doc, kName, true));
  ASSERT_TRUE(DataFileStore::Flush());
  EXPECT_TRUE(IsPureBase64(env_.Stored(kName)));
  auto back = ReadBack(kName);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Coins(*back), 77);
}

struct Damage {
  const char* what;
  // A function, not a string, because some cases encrypt: the static table is built before main,
  // when the fixture has not installed a key yet.
  std::string (*bytes)();
};

const Damage kDamages[] = {
    {"garbage that is not Base64", [] { return std::string("#!garbage\x01\x02 not base64 and not xml"); }},
    {"an empty file", [] { return std::string(); }},
    {"truncated ciphertext",
     [] {
       // 100 bytes pad to 112, which is 152 characters. Cutting 8 leaves 144, still valid Base64,
       // but its 108 bytes are no whole number of blocks.
       const std::string full = DataEncryptor::Encrypt(std::string(100, 'q'));
       return full.substr(0, full.size() - 8);
     }},
    {"ciphertext that decrypts to something other than XML",
     [] { return DataEncryptor::Encrypt("this is not a document"); }},
    {"XML cut off midway", [] { return DataEncryptor::Encrypt("<Sample><CoinValue value=\"9\" />"); }},
    {"a document without a root element", [] { return DataEncryptor::Encrypt("<!-- nothing -->"); }},
};

TEST_F(DataFileStoreTest, DamagedFileFallsBackToItsLastGoodCopy) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    SaveWithCoins(555);
    const std::string good = env_.Stored(kName);
    const std::string bad = damage.bytes();
    env_.Store(kName, bad);

    LogCapture log;
    auto doc = DataFileStore::LoadOrCreate(kName, kTemplatePath);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Coins(*doc), 555) << "the progress survives";
    EXPECT_TRUE(log.HasError(std::string(kName) + " is damaged"));
    EXPECT_EQ(env_.Stored(std::string(kName) + ".damaged"), bad) << "set aside, not lost";
    EXPECT_EQ(env_.Stored(kName), good) << "the primary is repaired";
    EXPECT_TRUE(log.HasInfo(".bak"));
  }
}

TEST_F(DataFileStoreTest, WithoutAGoodCopyTheFileStartsAgainFromItsTemplate) {
  const std::string bad = DataEncryptor::Encrypt("not xml");
  struct Case {
    const char* what;
    bool writeBackup;
  } cases[] = {{"no last good copy", false}, {"last good copy damaged too", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env_.Store(kName, bad);
    std::filesystem::remove(env_.PathOf(std::string(kName) + ".bak"));
    if (c.writeBackup) env_.Store(std::string(kName) + ".bak", "also garbage");

    LogCapture log;
    auto doc = DataFileStore::LoadOrCreate(kName, kTemplatePath);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Coins(*doc), 200);
    EXPECT_TRUE(log.HasError(std::string(kName) + " is damaged"));
    // Falling back to the template is logged as an error because the progress is lost; recovery
    // from .bak is only information.
    EXPECT_TRUE(log.HasError("template"));
    EXPECT_EQ(env_.Stored(std::string(kName) + ".damaged"), bad);
    auto back = ReadBack(kName);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Coins(*back), 200);
  }
}

TEST_F(DataFileStoreTest, ANewerDamagedCopyReplacesAnOlderOne) {
  SaveWithCoins(1);
  env_.Store(std::string(kName) + ".damaged", "older");
  // Five characters are no whole quads, so this is not Base64, and it is not XML either; the
  // single .damaged name keeps the latest such file.
  env_.Store(kName, "newer");
  ASSERT_NE(DataFileStore::LoadOrCreate(kName, kTemplatePath), nullptr);
  EXPECT_EQ(env_.Stored(std::string(kName) + ".damaged"), "newer");
}

TEST_F(DataFileStoreTest, MissingTemplateIsLoggedAndGivesNoDocument) {
  LogCapture log;
  EXPECT_EQ(DataFileStore::LoadOrCreate("Other.xml", "DataFiles/Missing"), nullptr);
  EXPECT_TRUE(log.HasError("DataFiles/Missing"));
  // Nothing is created, so a later start with the template in place is still a first run.
  EXPECT_FALSE(env_.Exists("Other.xml"));
  EXPECT_EQ(DataFileStore::ParseXML("DataFiles/Missing", false, true), nullptr);
}

TEST_F(DataFileStoreTest, WithoutAKeyNothingIsTouched) {
  SaveWithCoins(42);
  const std::string good = env_.Stored(kName);
  // Parsed while the key is still set, so that SaveXML gets a complete document and the missing
  // key is the only reason for it to refuse.
  auto doc = DataFileStore::ParseXML(kName, true, false);
  ASSERT_NE(doc, nullptr);
  DataEncryptor::SetKey("");
  LogCapture log;
  // Without a key the files cannot be judged, so the store must not call them damaged or start
  // from the template.
  EXPECT_EQ(DataFileStore::LoadOrCreate(kName, kTemplatePath), nullptr);
  EXPECT_FALSE(DataFileStore::SaveXML(*doc, kName, true));
  EXPECT_TRUE(log.HasError("no data file key"));
  EXPECT_EQ(env_.Stored(kName), good);
  EXPECT_EQ(env_.Stored(std::string(kName) + ".bak"), good);
  EXPECT_FALSE(env_.Exists(std::string(kName) + ".damaged"));
}

TEST_F(DataFileStoreTest, AnEmptyDocumentIsNeverSaved) {
  SaveWithCoins(42);
  const std::string good = env_.Stored(kName);
  LogCapture log;
  // A new document has no root element, and storing it would replace real progress with a file
  // that the next load rejects.
  EXPECT_FALSE(DataFileStore::SaveXML(pugi::xml_document(), kName, true));
  EXPECT_TRUE(log.HasError(kName));
  EXPECT_EQ(env_.Stored(kName), good);
}

TEST_F(DataFileStoreTest, LeftoverTemporariesOfACutShortSaveAreCleared) {
  SaveWithCoins(8);
  // A leftover is known by the file's own name, or its .bak name, followed by .tmp- and a number.
  // A load clears those and passes over the temporaries of other files.
  env_.Store(std::string(kName) + ".tmp-4242", "half a sa");
  env_.Store(std::string(kName) + ".bak.tmp-4243", "half");
  env_.Store("Unrelated.xml.tmp-1", "not ours");
  auto doc = DataFileStore::LoadOrCreate(kName, kTemplatePath);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Coins(*doc), 8);
  EXPECT_FALSE(env_.Exists(std::string(kName) + ".tmp-4242"));
  EXPECT_FALSE(env_.Exists(std::string(kName) + ".bak.tmp-4243"));
  EXPECT_TRUE(env_.Exists("Unrelated.xml.tmp-1"));
}

}  // namespace
