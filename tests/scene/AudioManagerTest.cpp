// The sound manager over the null backend: each effect with its clip and
// level, the name hook, the sound switch and its preference, and the music
// level of a match.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AudioSceneBuilder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullBackend.h"
#include "engine/ui/Button.h"
#include "engine/world/World.h"
#include "scene/AudioManager.h"
#include "screens/InputController.h"
#include "support/TestEngine.h"

namespace {

// Drives the game's sound manager through real scene objects while a recording backend takes the
// place of a sound device, so the checks read which clip was played, how loud, and whether it
// loops. The fixture installs that backend first; StartAudio then builds the manager and its
// switch and steps one frame, after which the music loop is running. Effects are called on the
// manager or through its static name hook, and taps go through the button. The click hook, the
// input gate and the installed backend are static state shared between tests, so set-up and
// tear-down put them back.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kKey = AudioManager::kPrefsSoundStatus;

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<engine::NullBackend>();
    // The raw pointer is taken before the move hands ownership to AudioSystem. It serves only
    // while this backend stays installed.
    null = backend.get();
    engine::AudioSystem::Install(std::move(backend));
    InputController::_canInput = true;
  }
  void TearDown() override {
    // Hooks set by a test capture its locals by reference, and those are gone by now, so the hook
    // is cleared before anything can call it.
    AudioManager::hook_FireButtonClickEvent = nullptr;
    InputController::_canInput = true;
    // Runs while te and its world still exist, because members are destroyed after TearDown.
    engine::AudioSystem::Shutdown();
  }

  // Builds the sound objects and a switch, and runs the first frame (Start).
  AudioManager* StartAudio() {
    // Calling this again after te.Restart() points manager and soundSwitch at the new world's
    // objects. A stored status has to be in the prefs before this call to count at start.
    manager = BuildAudio(te.world());
    soundSwitch = BuildSoundSwitch(te.world().CreateObject("Canvas"), {0.0f, 0.0f});
    te.world().Step(kFrame);
    return manager;
  }
  // Needs StartAudio first and the name of an existing child, since the result of Find is
  // dereferenced directly.
  engine::GameObject& Face(const char* name) const { return soundSwitch->transform().Find(name)->gameObject(); }
  // Searches the record backwards for the latest looping play, which is the music because effects
  // don't loop, and asks for that voice's present volume rather than the one it started with. With
  // no looping play it returns nullopt, which differs from 0.0f, so missing music can't pass for
  // muted music.
  std::optional<float> MusicVolume() const {
    for (auto it = null->played().rbegin(); it != null->played().rend(); ++it) {
      if (it->loop) return null->VolumeOf(it->voice);
    }
    return std::nullopt;
  }
  // Presses the button rather than calling the manager, so the input gate applies as it does to a
  // tap.
  void Toggle() const { soundSwitch->Press(); }

  testsupport::TestEngine te;
  engine::NullBackend* null = nullptr;
  AudioManager* manager = nullptr;
  engine::Button* soundSwitch = nullptr;
};

TEST_F(AudioManagerTest, EachEffectPlaysItsClipOnceAtItsLevel) {
  StartAudio();
  using Method = void (*)(AudioManager&);
  const struct {
    // Doubles as the trace label and as the name given to PlayByName, so the string must match the
    // method exactly.
    const char* method;
    Method call;
    const char* clip;
    float volume;
  } cases[] = {
      {"playButtonPressSFX", [](AudioManager& m) { m.playButtonPressSFX(); }, "Click", 1.0f},
      {"play_CrowdCheear", [](AudioManager& m) { m.play_CrowdCheear(); }, "CrowdRoar", 1.0f},
      {"play_Result_Out", [](AudioManager& m) { m.play_Result_Out(); }, "WicketSting", 1.0f},
      {"play_Result_Boundries", [](AudioManager& m) { m.play_Result_Boundries(); }, "BoundaryFanfare", 1.0f},
      {"play_Result_BallHit", [](AudioManager& m) { m.play_Result_BallHit(); }, "BatCrack", 0.5f},
      {"play_BowledOut", [](AudioManager& m) { m.play_BowledOut(); }, "StumpsRattle", 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Round 0 calls the method directly and round 1 goes through the name hook; both must give the
    // same clip, level and count.
    for (int byName = 0; byName < 2; ++byName) {
      // The music has already been counted, so the check is on the increase, not the total.
      const std::size_t before = null->totalPlayed();
      if (byName) {
        AudioManager::PlayByName(c.method);
      } else {
        c.call(*manager);
      }
      // Has to stop the test on failure: otherwise back() below would describe an earlier sound.
      ASSERT_EQ(null->totalPlayed(), before + 1);
      EXPECT_EQ(null->played().back().clip, c.clip);
      EXPECT_FLOAT_EQ(null->played().back().volume, c.volume);
      EXPECT_FALSE(null->played().back().loop);
    }
  }
  EXPECT_EQ(null->LoopingClips(), std::vector<std::string>{"BackgroundLoop"}) << "effects never loop";
}

// Without a sound device nothing needs the samples: none is synthesised.
TEST_F(AudioManagerTest, WithoutASoundDeviceNoClipIsSynthesised) {
  StartAudio();
  // Together with the music begun by StartAudio, this covers clips that were really played, not
  // just created.
  manager->play_Result_Boundries();
  for (const auto* clip : {&manager->audioClip_ButtonPress, &manager->audioClip_CrowdCheear,
                           &manager->audioClip_Result_Boundries, &manager->audioClip_Result_Out,
                           &manager->audioClip_BallHit, &manager->audioClip_BowledOut, &manager->audioClip_MainBg}) {
    ASSERT_TRUE(*clip);
    EXPECT_FALSE((*clip)->ready()) << (*clip)->name();
    EXPECT_GT((*clip)->length(), 0.0f) << "its length is known all the same";
  }
}

TEST_F(AudioManagerTest, AFreshInstallHasSoundOnStoresOneAndStartsTheMusic) {
  ASSERT_FALSE(te.engine().prefs().HasKey(kKey));
  StartAudio();
  // The fallback of -1 tells a missing key apart from a stored 0 or 1.
  EXPECT_EQ(te.engine().prefs().GetInt(kKey, -1), 1);
  EXPECT_FALSE(te.engine().prefs().dirty()) << "stored and saved";
  EXPECT_TRUE(manager->isSoundOn);
  EXPECT_TRUE(Face("Img-On").activeSelf());
  EXPECT_FALSE(Face("Img-Off").activeSelf());
  EXPECT_EQ(null->LoopingClips(), std::vector<std::string>{"BackgroundLoop"});
  EXPECT_EQ(MusicVolume(), AudioManager::kMenuMusicVolume);
  EXPECT_EQ(AudioManager::instance, manager);
}

TEST_F(AudioManagerTest, TheStoredStatusDecidesTheSwitchAtStart) {
  // Only the integer 1 means on. Another number, or the text "1", starts the game with sound off.
  const struct {
    const char* label;
    std::function<void(engine::Prefs&)> store;
    bool on;
  } cases[] = {
      {"1", [](engine::Prefs& p) { p.SetInt(kKey, 1); }, true},
      {"0", [](engine::Prefs& p) { p.SetInt(kKey, 0); }, false},
      {"2", [](engine::Prefs& p) { p.SetInt(kKey, 2); }, false},
      {"text", [](engine::Prefs& p) { p.SetString(kKey, "1"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    te.Restart();
    // A new backend for each case starts its counts at zero. The fixture's null pointer belongs to
    // the earlier one and must not be used from here on.
    engine::AudioSystem::Install(std::make_unique<engine::NullBackend>());
    auto& backend = static_cast<engine::NullBackend&>(engine::AudioSystem::Current());
    c.store(te.engine().prefs());
    // No switch is built here, so the manager also has to start without one.
    AudioManager* audio = BuildAudio(te.world());
    te.world().Step(kFrame);
    EXPECT_EQ(audio->isSoundOn, c.on);
    EXPECT_EQ(audio->audioSource_MainBg->mute(), !c.on);
    ASSERT_EQ(backend.LoopingClips().size(), 1u) << "the music runs, muted or not";
    // Nothing but the music has played yet, so the last record is its voice.
    EXPECT_EQ(backend.VolumeOf(backend.played().back().voice), c.on ? AudioManager::kMenuMusicVolume : 0.0f);
    audio->play_Result_Out();
    EXPECT_EQ(backend.CountOf("WicketSting"), c.on ? 1u : 0u);
  }
}

TEST_F(AudioManagerTest, TheSwitchMutesEverythingAndPersistsAcrossARestart) {
  StartAudio();
  std::vector<std::string> reported;
  AudioManager::hook_FireButtonClickEvent = [&](const std::string& name) { reported.push_back(name); };
  manager->play_CrowdCheear();  // still roaring at the tap
  Toggle();
  EXPECT_EQ(reported, std::vector<std::string>{"SoundOnOff"});
  // The tap stores 0 and saves it at once, which is what lets the restart below find it.
  EXPECT_EQ(te.engine().prefs().GetInt(kKey, -1), 0);
  EXPECT_FALSE(te.engine().prefs().dirty());
  EXPECT_FALSE(manager->isSoundOn);
  EXPECT_FALSE(Face("Img-On").activeSelf());
  EXPECT_TRUE(Face("Img-Off").activeSelf());
  EXPECT_EQ(MusicVolume(), 0.0f) << "muted, still running";
  EXPECT_TRUE(manager->audioSource_SFX->mute());
  const std::size_t before = null->totalPlayed();
  manager->playButtonPressSFX();
  manager->play_Result_Boundries();
  EXPECT_EQ(null->totalPlayed(), before) << "effects are silent";

  te.Restart();  // the choice outlives the run
  EXPECT_EQ(te.engine().prefs().GetInt(kKey, -1), 0);
  // The backend outlives te.Restart(), so the first run's plays are cleared to keep MusicVolume
  // from finding an old voice.
  null->ClearRecord();
  StartAudio();
  EXPECT_FALSE(manager->isSoundOn);
  EXPECT_EQ(MusicVolume(), 0.0f);

  Toggle();
  EXPECT_EQ(te.engine().prefs().GetInt(kKey, -1), 1);
  EXPECT_TRUE(manager->isSoundOn);
  EXPECT_TRUE(Face("Img-On").activeSelf());
  EXPECT_EQ(MusicVolume(), AudioManager::kMenuMusicVolume) << "the music resumes at its level";
  manager->playButtonPressSFX();
  EXPECT_EQ(null->played().back().clip, "Click");
}

TEST_F(AudioManagerTest, AClosedInputGateDropsTheSwitchTap) {
  StartAudio();
  InputController::_canInput = false;
  Toggle();
  // Both the stored status and the live flag must stay put; a tap that changed only one would
  // leave them disagreeing.
  EXPECT_EQ(te.engine().prefs().GetInt(kKey, -1), 1);
  EXPECT_TRUE(manager->isSoundOn);
}

TEST_F(AudioManagerTest, TheMusicDropsInAMatchAndComesBackAfter) {
  StartAudio();
  // The name hook reaches the music level methods as well as the effects.
  AudioManager::PlayByName("decreaseBGSoundVolume");
  EXPECT_EQ(MusicVolume(), AudioManager::kMatchMusicVolume);
  AudioManager::PlayByName("increaseBGSoundVolume");
  EXPECT_EQ(MusicVolume(), AudioManager::kMenuMusicVolume);
}

TEST_F(AudioManagerTest, WithSoundOffTheMusicLevelIsLeftAlone) {
  StartAudio();
  Toggle();  // off, in the menu (0.8 kept under the mute)
  manager->decreaseBGSoundVolume();
  // volume() is the level kept by the source, while MusicVolume() is what the voice plays at,
  // which is zero under the mute. Had the kept level dropped here, switching sound back on would
  // bring the music in at match level.
  EXPECT_EQ(manager->audioSource_MainBg->volume(), AudioManager::kMenuMusicVolume);
  EXPECT_EQ(MusicVolume(), 0.0f);
  Toggle();
  EXPECT_EQ(MusicVolume(), AudioManager::kMenuMusicVolume);
  // A muted music source is left alone even with the switch on.
  manager->audioSource_MainBg->SetMute(true);
  manager->decreaseBGSoundVolume();
  EXPECT_EQ(manager->audioSource_MainBg->volume(), AudioManager::kMenuMusicVolume);
}

TEST_F(AudioManagerTest, TheNameHookLogsUnknownNamesAndNeedsNoManager) {
  const int errors = engine::Log::ErrorCount();
  AudioManager::PlayByName("playButtonPressSFX");  // nothing built yet
  EXPECT_EQ(null->totalPlayed(), 0u);
  // A known name with no manager is ignored without an error; only an unknown name is logged.
  EXPECT_EQ(engine::Log::ErrorCount(), errors);
  StartAudio();
  AudioManager::PlayByName("play_Sixer");
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
  EXPECT_EQ(null->totalPlayed(), 1u) << "only the music";
  te.world().Destroy(&manager->gameObject());
  // The destruction is checked only after a step, which gives the world a frame to carry it out.
  te.world().Step(kFrame);
  EXPECT_EQ(AudioManager::instance, nullptr);
  EXPECT_TRUE(null->LoopingClips().empty()) << "the music dies with its object";
  AudioManager::PlayByName("play_Result_Out");
  EXPECT_EQ(null->CountOf("WicketSting"), 0u);
}

TEST_F(AudioManagerTest, ASwitchWithoutItsImagesIsLoggedAndKeepsTheOldOnes) {
  StartAudio();
  engine::GameObject* bare = te.world().CreateObject("Btn-Bare");
  const int errors = engine::Log::ErrorCount();
  // Called directly with an object that has neither image, which adds two errors. The status flips
  // all the same, and the images found earlier are the ones updated.
  manager->Button_ToggleSound(&bare->transform());
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
  EXPECT_FALSE(manager->isSoundOn);
  EXPECT_TRUE(Face("Img-Off").activeSelf()) << "the known images still follow the switch";
}

}  // namespace
