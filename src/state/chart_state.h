#pragma once

namespace tarivo {

// The tariff overview's display: 0 seconds per unit, 1 DM per minute, 2 DM per hour.
struct TariffChartState {
  int DarstArt = 0;
};

}  // namespace tarivo
