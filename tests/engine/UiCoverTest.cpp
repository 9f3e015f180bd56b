// A full-screen opaque panel hides what lies under it: the renderer starts
// drawing at it and leaves the 3D scene out. Only a plain, whole, unturned,
// opaque rectangle over all the canvas may count.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/RectTransform.h"
#include "engine/world/World.h"

namespace {

// One variation of the covering panel: change is applied to an image that would otherwise cover
// the canvas, and covers is the answer expected afterwards.
struct Case {
  const char* what;
  std::function<void(engine::GameObject&, engine::Image&)> change;
  bool covers;
};

// Apart from the two covering cases, each case breaks a single condition, mostly by a small
// amount, such as an alpha of 254 or a fill of 0.99. A check that rounds or allows some slack
// would therefore fail. Wrongly counting such a panel as a cover would drop things that can still
// be seen.
TEST(UiCoverTest, OnlyAPlainOpaqueImageOverTheWholeCanvasHidesWhatIsBelow) {
  const Case cases[] = {
      {"plain and opaque", [](engine::GameObject&, engine::Image&) {}, true},
      {"larger than the canvas", [](engine::GameObject& o, engine::Image&) {
         o.GetComponent<engine::RectTransform>()->Stretch(40.0f);
       }, true},
      {"see-through", [](engine::GameObject&, engine::Image& i) { i.color.a = 254; }, false},
      {"rounded corners", [](engine::GameObject&, engine::Image& i) { i.cornerRadius = 8.0f; }, false},
      {"partly filled", [](engine::GameObject&, engine::Image& i) { i.fillAmount = 0.99f; }, false},
      {"a ring", [](engine::GameObject&, engine::Image& i) { i.hole = 0.1f; }, false},
      {"switched off", [](engine::GameObject&, engine::Image& i) { i.SetEnabled(false); }, false},
      {"short of the top", [](engine::GameObject& o, engine::Image&) {
         // Pulls the top edge down by one unit, which leaves a strip of the canvas uncovered.
         o.GetComponent<engine::RectTransform>()->SetOffsetMax({0.0f, -1.0f});
       }, false},
      {"turned", [](engine::GameObject& o, engine::Image&) { o.transform().SetLocalEulerAngles({0, 0, 10}); }, false},
      {"growing in", [](engine::GameObject& o, engine::Image&) { o.transform().localScale = glm::vec3(0.9f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case keeps one change from carrying over into the next.
    engine::World world;
    engine::GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* under = world.CreateObject("Under", root);
    under->AddComponent<engine::RectTransform>();
    under->AddComponent<engine::Image>();
    engine::GameObject* cover = world.CreateObject("Cover", root);
    cover->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = cover->AddComponent<engine::Image>();
    image->color = {10, 20, 30, 255};
    world.CreateObject("Over", root)->AddComponent<engine::RectTransform>();
    world.Find("Canvas/Over")->AddComponent<engine::Image>();
    // Applied after the cover is fully set up, so nothing overwrites the change, and before Build,
    // which reads it.
    c.change(*cover, *image);
    engine::UiLayout layout;
    layout.Build(world);
    // The nodes are Under, Cover and Over, in that order; the root has no image and adds none. The
    // count stays at three even when the cover is switched off, so the indices checked below mean
    // the same in every case.
    ASSERT_EQ(layout.nodes().size(), 3u);
    EXPECT_EQ(layout.coversCanvas(), c.covers);
    // An index into nodes: 1 starts drawing at Cover and skips Under, while 0 draws from the
    // bottom.
    EXPECT_EQ(layout.firstShown(), c.covers ? 1u : 0u) << "the image under the cover is left out, the one over it drawn";
  }
}

}  // namespace
