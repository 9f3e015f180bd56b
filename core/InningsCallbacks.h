#pragma once
// What the innings calls outside itself: the match HUD and its end-of-innings
// handlers, the power flags of the current ball, the lifetime statistics, the
// challenge check and free play. The delivery controller and the mode screens
// implement it; every default does nothing, so an innings runs on its own.
class InningsCallbacks {
 public:
  virtual ~InningsCallbacks() = default;
  virtual void AddWinAnimation() {}
  virtual void AddOversCompletedAnimation() {}
  virtual void AddAllOutAnimation() {}
  virtual void requiredTextUpdate() {}
  virtual void SetBatsMenCenturyStatus() {}
  virtual bool isPowerInUse_DoubleUp() const { return false; }
  virtual bool isAnyPowerUsedInCurrentBall() const { return false; }
  virtual void addTotalRunsToPrefs(int /*run*/) {}
  virtual void CheckForChallengeComplete(int /*run*/) {}
  virtual void SetLast5ScoreOfFreePlay(int /*score*/, int /*balls*/) {}
  virtual void SetLastFiveScoreText() {}
};
