#pragma once

// The values a setting takes when neither the user's settings file nor the installed one holds
// it. A leaf of its own, so the settings dialog's Default button can name them too.

namespace app {

constexpr int kDefaultMiles = 1;
constexpr int kDefaultKilometres = 1;
constexpr int kDefaultQuickStart = 0;
constexpr int kDefaultVolume = 50;
constexpr int kDefaultMaxSuitcaseItems = 1;

} // namespace app
