// The menu's sound switch in the real scene: it is bound to the audio manager,
// so a fresh install shows sound on and a press turns it off and back on.
#include "screens/ScreenTestGame.h"

#include "engine/Prefs.h"

namespace {

class SoundSwitchSceneTest : public ScreenTestGame {};

TEST_F(SoundSwitchSceneTest, AFreshInstallShowsSoundOnAndThePressTogglesIt) {
  EXPECT_TRUE(Active("Canvas/MainBG/Btn-Sound/Img-On"));
  EXPECT_FALSE(Active("Canvas/MainBG/Btn-Sound/Img-Off"));
  EXPECT_EQ(engine::prefs().GetInt("Prefs_SoundStatus", -1), 1);

  Press("Canvas/MainBG/Btn-Sound");
  EXPECT_FALSE(Active("Canvas/MainBG/Btn-Sound/Img-On"));
  EXPECT_TRUE(Active("Canvas/MainBG/Btn-Sound/Img-Off"));
  EXPECT_EQ(engine::prefs().GetInt("Prefs_SoundStatus", -1), 0);

  Press("Canvas/MainBG/Btn-Sound");
  EXPECT_TRUE(Active("Canvas/MainBG/Btn-Sound/Img-On"));
}

}  // namespace
