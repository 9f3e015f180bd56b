// The audio source over the null backend (its own voice, one-shots, volume
// and mute, disabling, a replaced backend) and the SDL_mixer backend on the
// silent dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "support/TestEngine.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::NullBackend;

// Checks how a source turns its clip, volume, mute and enabled state into backend voices, first
// against a recording backend and then with the mixer backend on a driver that makes no sound. The
// source fixture installs its backend before creating the source and looks voices up by id. The
// mixer fixture opens a backend of its own, outside AudioSystem, and its tests sleep in real time
// while sounds run out. Short clips come from this helper: a sine of amplitude 8000 whose sample
// count is seconds times rate, rounded down, so 0.05 s at 22050 Hz gives 1102 samples.
std::shared_ptr<const AudioClip> Tone(const char* name, int rate = 22050, float seconds = 0.05f) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(8000.0 * std::sin(0.1 * double(i)));
  return std::make_shared<const AudioClip>(name, rate, std::move(pcm));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<NullBackend>();
    null = backend.get();
    engine::AudioSystem::Install(std::move(backend));
    source = te.world().CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = Tone("Music");
    // Looping makes the source's own voice show up in LoopingClips(), where one-shots don't
    // appear.
    source->loop = true;
  }
  void TearDown() override { engine::AudioSystem::Shutdown(); }

  // Needs at least one recorded play, as back() on an empty record is undefined.
  engine::VoiceId LastVoice() const { return null->played().back().voice; }

  testsupport::TestEngine te;
  NullBackend* null = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayLoopsOnTheSourcesOwnVoiceAndRestartsIt) {
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  // The id is kept before the second Play, which gives the source a new voice and would leave no
  // other way to ask about the old one.
  const engine::VoiceId first = LastVoice();
  source->Play();
  EXPECT_FALSE(null->IsPlaying(first)) << "the old voice is stopped, not doubled";
  EXPECT_EQ(null->LoopingClips(), std::vector<std::string>{"Music"});
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(null->LoopingClips().empty());
}

TEST_F(AudioSourceTest, OneShotsPlayAtTheSourceVolumeTimesTheirScale) {
  source->SetVolume(0.8f);
  source->Play();
  source->PlayOneShot(Tone("Hit"), 0.5f);
  ASSERT_EQ(null->totalPlayed(), 2u);
  EXPECT_EQ(null->played().back().clip, "Hit");
  // Source volume 0.8 times scale 0.5 gives 0.4.
  EXPECT_FLOAT_EQ(null->played().back().volume, 0.4f);
  EXPECT_FALSE(null->played().back().loop);
  EXPECT_TRUE(source->isPlaying()) << "a one-shot plays over the source's own clip";
  // A null clip is ignored and leaves the play count as it was.
  source->PlayOneShot(nullptr);
  EXPECT_EQ(null->totalPlayed(), 2u);
}

TEST_F(AudioSourceTest, MuteSilencesTheVoiceWithoutStoppingItAndSkipsOneShots) {
  source->SetVolume(0.8f);
  source->Play();
  const engine::VoiceId voice = LastVoice();
  source->SetMute(true);
  EXPECT_EQ(null->VolumeOf(voice), 0.0f);
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(Tone("Hit"));
  EXPECT_EQ(null->CountOf("Hit"), 0u);
  source->SetVolume(0.4f);  // a change while muted is kept for later
  EXPECT_EQ(null->VolumeOf(voice), 0.0f);
  source->SetMute(false);
  // The level set under the mute, 0.4, takes effect now, not the 0.8 the voice started with.
  EXPECT_EQ(null->VolumeOf(voice), 0.4f);
}

TEST_F(AudioSourceTest, VolumeIsKeptBetweenZeroAndOne) {
  const struct {
    // Values outside the range go to the nearer end. NaN compares false with both bounds, so an
    // ordinary clamp would let it through; it has to end up as 0.
    float given, kept;
  } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    source->SetVolume(c.given);
    EXPECT_EQ(source->volume(), c.kept) << c.given;
  }
}

TEST_F(AudioSourceTest, DisablingStopsAndAnInactiveSourceStaysQuiet) {
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_TRUE(null->LoopingClips().empty());
  source->Play();
  source->PlayOneShot(Tone("Hit"));
  // The one play counted is the first, made while the object was active.
  EXPECT_EQ(null->totalPlayed(), 1u);
  // The object is active again but the component is disabled, so Play still does nothing: both
  // must be on. The count staying at 1 also shows that reactivation doesn't resume the clip by
  // itself.
  source->gameObject().SetActive(true);
  source->SetEnabled(false);
  source->Play();
  EXPECT_EQ(null->totalPlayed(), 1u);
}

TEST_F(AudioSourceTest, ASourceForgetsVoicesOfAReplacedBackend) {
  source->Play();  // voice 1 of the first backend
  auto fresh = std::make_unique<NullBackend>();
  NullBackend* second = fresh.get();
  // Voice ids start again in the new backend, so the id held by source now equals the one other is
  // about to get. The id alone can't tell them apart; the source must notice that the backend has
  // changed.
  engine::AudioSystem::Install(std::move(fresh));
  AudioSource* other = te.world().CreateObject("Other")->AddComponent<AudioSource>();
  other->clip = Tone("Other");
  other->loop = true;
  other->Play();  // voice 1 of the second backend
  EXPECT_FALSE(source->isPlaying());
  source->Stop();
  // If this reached the new backend, the other source's voice would drop from 1.0 to 0.1, and the
  // Stop before it would have ended that voice.
  source->SetVolume(0.1f);
  EXPECT_EQ(second->LoopingClips(), std::vector<std::string>{"Other"}) << "the stale id must not reach the new backend";
  EXPECT_EQ(second->VolumeOf(second->played().back().voice), 1.0f);
}

TEST(NullBackendTest, TheRecordKeepsTheLatestPlaysOnly) {
  NullBackend backend;
  const auto clip = Tone("Tick");
  // Ten plays past the limit push the oldest ten out of the record, while totalPlayed() goes on
  // counting them.
  for (std::size_t i = 0; i < NullBackend::kRecordLimit + 10; ++i) backend.Play(clip, 1.0f, false);
  EXPECT_EQ(backend.played().size(), NullBackend::kRecordLimit);
  EXPECT_EQ(backend.totalPlayed(), NullBackend::kRecordLimit + 10);
  // A clip without samples gets no voice, even when asked to loop.
  EXPECT_EQ(backend.Play(std::make_shared<const AudioClip>("Empty", 22050, std::vector<std::int16_t>{}), 1.0f, true),
            engine::kNoVoice);
}

// The dummy driver plays into nothing at real speed: the mixer runs as on a device.
class SdlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    // The driver variable must be set before this, as SDL reads it when audio is opened. A failed
    // assertion here makes gtest skip the test body, so the tests can use backend unchecked.
    backend = engine::SdlMixerBackend::Open(&error);
    ASSERT_TRUE(backend) << error;
  }
  std::unique_ptr<engine::SdlMixerBackend> backend;
};

TEST_F(SdlMixerTest, OpensOnTheDummyDriverAndTracksItsVoices) {
  EXPECT_EQ(backend->driver(), "dummy");
  EXPECT_GT(backend->deviceRate(), 0);
  // A clip at another rate than the device's is converted, not refused.
  const auto click = Tone("Click", 22050, 0.05f);
  const auto music = engine::ClipSynth::BackgroundLoop();
  const engine::VoiceId loop = backend->Play(music, 0.8f, true);
  const engine::VoiceId shot = backend->Play(click, 1.0f, false);
  ASSERT_NE(loop, engine::kNoVoice);
  ASSERT_NE(shot, engine::kNoVoice);
  EXPECT_TRUE(backend->IsPlaying(loop));
  // Much longer than the 50 ms click, to leave room for the device's buffering.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(backend->IsPlaying(shot)) << "a 50 ms one-shot has ended";
  EXPECT_TRUE(backend->IsPlaying(loop)) << "the loop goes on";
  backend->SetVolume(loop, 0.4f);
  backend->Stop(loop);
  EXPECT_FALSE(backend->IsPlaying(loop));
  // A new voice on a reused channel is not mistaken for the stopped one.
  const engine::VoiceId again = backend->Play(music, 0.8f, true);
  // Ids are not reused along with channels, so a stale id held by a caller can't stop or query a
  // later sound.
  EXPECT_NE(again, loop);
  EXPECT_FALSE(backend->IsPlaying(loop));
  EXPECT_TRUE(backend->IsPlaying(again));
}

// A sound whose samples are still being made does not hold up the frame: its
// voice waits (and counts as playing) and sounds once they are ready.
TEST_F(SdlMixerTest, AClipStillBeingMadeStartsWhenReadyWithoutWaiting) {
  const auto music = engine::ClipSynth::BackgroundLoop();
  const auto click = engine::ClipSynth::Click();
  // Must come before anything asks for the samples, or the clip could be ready already and the
  // waiting path would go untested.
  const engine::VoiceId loop = backend->Play(music, 0.8f, true);
  ASSERT_NE(loop, engine::kNoVoice);
  EXPECT_FALSE(music->ready()) << "Play returned before the samples were made";
  EXPECT_TRUE(backend->IsPlaying(loop));
  const engine::VoiceId shot = backend->Play(click, 1.0f, false);
  ASSERT_NE(shot, engine::kNoVoice);
  // Waits at most 200 times 10 ms, about two seconds, and leaves early once both clips are ready.
  for (int i = 0; i < 200 && !(music->ready() && click->ready()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(music->ready() && click->ready()) << "made on a worker without being asked again";
  // Gives the waiting voices their chance to start now that the samples exist; the sleep after it
  // then covers the click's whole length.
  backend->Poll();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(backend->IsPlaying(shot)) << "the click sounded and ended";
  EXPECT_TRUE(backend->IsPlaying(loop));
  backend->Stop(loop);
  EXPECT_FALSE(backend->IsPlaying(loop));
}

TEST_F(SdlMixerTest, ASoundPastTheLastFreeChannelIsDropped) {
  const auto music = engine::ClipSynth::BackgroundLoop(22050);
  // Looping voices never end by themselves, so each one holds its channel and the next Play finds
  // none free.
  for (int i = 0; i < engine::SdlMixerBackend::kChannels; ++i) ASSERT_NE(backend->Play(music, 0.1f, true), engine::kNoVoice);
  EXPECT_EQ(backend->Play(music, 0.1f, true), engine::kNoVoice);
  EXPECT_EQ(backend->Play(nullptr, 1.0f, false), engine::kNoVoice);
}

TEST(AudioSystemTest, StartChoosesTheMixerWhenADeviceOpensAndTheNullBackendOtherwise) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The result says whether a real device was opened, not whether sound calls may be made: after a
  // false, Current() is still usable.
  EXPECT_TRUE(engine::AudioSystem::Start());
  EXPECT_EQ(engine::AudioSystem::Current().name(), "sdl-mixer");
  EXPECT_TRUE(engine::AudioSystem::Start()) << "a second start keeps the open device";
  // Since Start keeps a device that is already open, the system has to be shut down before another
  // driver can be tried.
  engine::AudioSystem::Shutdown();
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(engine::AudioSystem::Start());
  EXPECT_EQ(engine::AudioSystem::Current().name(), "null");
  // The driver variable belongs to the whole process, so it's set back to the dummy after this for
  // whatever test runs next.
  engine::AudioSystem::Shutdown();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
