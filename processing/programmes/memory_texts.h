#pragma once

namespace halvern {

// What the programmes say when a work table cannot be allocated, each text
// naming the table. The fast programmes and their literal versions share them.
inline constexpr const char* kNoMemoryForPpDw = "Нет памяти для ppDw!";
inline constexpr const char* kNoMemoryForPpDwM = "Нет памяти для ppDw[m]!";
inline constexpr const char* kNoMemoryForPpDwAll = "Нет памяти для ppDw[]!";
inline constexpr const char* kNoMemoryForIndexes = "Нет памяти для indexes!";
inline constexpr const char* kNoMemoryForOmega = "Нет памяти для omega!";
inline constexpr const char* kNoMemoryForPartialEnergy = "Нет памяти для EtalonsPartialEnergy!";
inline constexpr const char* kNoMemoryForPartialEnergyFromBeginning =
    "Нет памяти для EtalonsPartialEnergyFromBeginning!";
inline constexpr const char* kNoMemoryForLayers = "Нет памяти для G_on_layers!";

} // namespace halvern
