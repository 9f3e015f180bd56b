#include "screens/LoadingScreen.h"

#include "engine/world/Transform.h"

namespace {
constexpr const char* kDotCall = "ChangeDotText";
}

void LoadingScreen::OnEnable() {
  transform().SetAsLastSibling();
  InvokeRepeating(kDotCall, [this] { ChangeDotText(); }, kDotInterval, kDotInterval);
}

// Delayed calls outlive hiding: without this the dots would run on while
// hidden, and each showing would add a cycle, so they would change ever faster.
void LoadingScreen::OnDisable() { CancelInvoke(kDotCall); }

void LoadingScreen::ChangeDotText() {
  if (txt_Dot == nullptr) return;
  std::string& dots = txt_Dot->text;
  if (dots == ".") {
    dots = "..";
  } else if (dots == "..") {
    dots = "...";
  } else if (dots == "...") {
    dots = "";
  } else if (dots.empty()) {
    dots = ".";
  }
}
