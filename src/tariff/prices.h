#pragma once

namespace tarivo {

// Charges in DM.
inline constexpr double kUnitPrice = 0.121;
inline constexpr double kTenPlusUnitPriceAnalog = 0.109;
inline constexpr double kTenPlusUnitPriceIsdn = 0.085;
// A Regio or German Call unit counted at an online time of at least this many
// milliseconds gets the 10Plus price.
inline constexpr long long kTenPlusThresholdMilliseconds = 10 * 60 * 1000;
// The tariff overview's hourly prices of Regio and German Call count the first 10 minutes
// at the full unit price and the other 50 with the 10Plus discount as a share of it (the
// meter prices a 10Plus unit at the rounded prices above).
inline constexpr double kTenPlusDiscountAnalog = 0.10;
inline constexpr double kTenPlusDiscountIsdn = 0.30;
inline constexpr double kFullPriceSecondsPerHour = 10 * 60;
inline constexpr double kTenPlusSecondsPerHour = 50 * 60;
// Added to the amount before it is compared with the amount signal's threshold.
inline constexpr double kAmountSignalTolerance = 0.009;

}  // namespace tarivo
