#pragma once
// ResultNextHandler: what "Next" on the result screen means for one kind of
// match. Each mode screen registers itself with the StackManager under its
// game type ("ChallengeMode", "TournamentMode", "CareerMode") while it exists;
// a game type with no handler makes Next do nothing.
class ResultNextHandler {
 public:
  virtual ~ResultNextHandler() = default;
  // Replays or advances the match. Returns true when there is nothing left to
  // play (the last challenge or fixture), so the stack leaves the match canvas
  // and shows the mode screen beneath it.
  virtual bool OnResultNext() = 0;
};
