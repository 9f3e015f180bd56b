#pragma once
// SaveFailureNotice: tells the player, once, when progress is not being
// saved: when the save writer starts failing (a read-only or full data
// folder; the writer keeps retrying and the notice comes again only after
// saving worked in between), and at start when the data files do not open
// with the configured key (the run then saves nothing). The message is the
// common popup's.
#include "engine/world/Component.h"

class SaveFailureNotice : public engine::Component {
 public:
  static constexpr const char* kTitle = "Progress not saved";
  static constexpr const char* kCannotWrite =
      "Your progress cannot be saved: the game cannot write to its data folder. It keeps trying.";
  static constexpr const char* kWrongKey =
      "Your saved game does not open with this copy's data key, so this game starts afresh and saves "
      "nothing. Your saved files are left as they are.";

  void Update() override;
  std::string_view TypeName() const override { return "SaveFailureNotice"; }

 private:
  bool toldFailing_ = false;
  bool toldKey_ = false;
};
