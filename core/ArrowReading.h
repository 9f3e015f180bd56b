#pragma once
// ArrowReading: how the wheel reads an arrow, with no scene objects. The
// main arrow's travel (clockwise degrees turned, never wrapped) is set on
// its transform as -travel about z, folded first; the wheel reads the z angle
// back from the transform and takes the part under it. The arrow on screen
// and the replay of a run share these steps, so a travel reads the same part
// in both.
namespace ArrowReading {

// The travel at a game time `sinceSweepStart` seconds into a sweep that began
// at `startTravel`, turning at `speed` degrees a second.
float TravelAt(float startTravel, int speed, double sinceSweepStart);
// The travel a tap is read at: the travel at the tap less what the arrow
// turned in the player's tap latency (`offsetMs`, positive when late).
float CalibratedTravel(float travelAtTap, int speed, int offsetMs);
// Beyond this a calibration measured something other than tap latency.
inline constexpr int kMaxTapOffsetMs = 300;
// The z rotation the main arrow's transform is given for a travel.
float FoldedRotation(float travel);
// The z angle the main arrow's transform reads back (its parents unturned).
float MainArrowZ(float travel);
// The z angle an extra arrow reads back, `offset` degrees from the main one.
float ExtraArrowZ(float mainZ, float offset);
// The part index (0..35) under an arrow at z degrees (any value).
int PartIndexFromArrowAngle(float z);

}  // namespace ArrowReading
