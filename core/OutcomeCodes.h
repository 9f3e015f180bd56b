#pragma once
// The eight outcomes a wheel part can carry: value code, label (the part's
// tag), image, weight (which of the Three Arrows counts), caption, and what
// the ball scores. The wheel on screen and the replay of a run read this one
// table.
#include <string_view>

struct OutcomeCode {
  int code;
  const char* label;
  int imageIndex;
  float weight;       // a heavier reading wins among the Three Arrows
  const char* shown;  // the part's caption
  int runs;           // -1: a wicket
  bool isExtra;
  int stripCode;      // the ball strip's mark: 0-6 runs, 7 wicket, 8 extra

  static const OutcomeCode* OfCode(int code);
  static const OutcomeCode* OfLabel(std::string_view label);
};

inline constexpr OutcomeCode kOutcomeCodes[] = {
    {0, "Zero", 0, 0.5f, "0", 0, false, 0},  {1, "One", 1, 1.0f, "1", 1, false, 1},
    {2, "Two", 2, 2.0f, "2", 2, false, 2},   {3, "Three", 3, 3.0f, "3", 3, false, 3},
    {4, "Four", 4, 4.0f, "4", 4, false, 4},  {6, "Six", 5, 6.0f, "6", 6, false, 6},
    {7, "Extra", 7, 1.5f, "E", 1, true, 8},  {8, "Out", 6, 0.0f, "W", -1, false, 7},
};

inline const OutcomeCode* OutcomeCode::OfCode(int code) {
  for (const OutcomeCode& info : kOutcomeCodes) {
    if (info.code == code) return &info;
  }
  return nullptr;
}

inline const OutcomeCode* OutcomeCode::OfLabel(std::string_view label) {
  for (const OutcomeCode& info : kOutcomeCodes) {
    if (label == info.label) return &info;
  }
  return nullptr;
}
