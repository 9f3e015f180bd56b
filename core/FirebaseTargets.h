#pragma once
// One par-score entry: the score to beat when `wkt` wickets are down.
struct FirebaseTargets {
  int wkt = 0;
  int score = 0;
};
