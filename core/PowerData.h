#pragma once
// A power: id (1 ThreeArrows, 2 SuperShot, 3 DoubleUp, 4 ExtraBall,
// 5 Misfield), uses held, display name and price in coins.
#include <string>

struct PowerData {
  PowerData(int powerId, int powerCount, std::string powerDesc, int powerValue)
      : _powerId(powerId), _powerCount(powerCount), _powerDesc(std::move(powerDesc)), _powerValue(powerValue) {}
  int _powerId;
  int _powerCount;
  std::string _powerDesc;
  int _powerValue;
};
