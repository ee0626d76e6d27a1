#pragma once

namespace tarivo {

// Charges in DM.
inline constexpr double kUnitPrice = 0.121;
inline constexpr double kTenPlusUnitPriceAnalog = 0.109;
inline constexpr double kTenPlusUnitPriceIsdn = 0.085;
inline constexpr double kTOnlineMinuteFee = 0.05;
// A Regio or German Call unit counted at an online time of at least this many
// milliseconds gets the 10Plus price.
inline constexpr long long kTenPlusThresholdMilliseconds = 10 * 60 * 1000;
// Added to the amount before it is compared with the amount signal's threshold.
inline constexpr double kAmountSignalTolerance = 0.009;

}  // namespace tarivo
