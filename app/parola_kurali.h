#pragma once
// A password that is set has exactly HANE digits. Older passwords may be longer and stay
// valid, so the login field takes up to 8 digits.
inline constexpr int HANE = 4;
inline constexpr int GIRIS_AZAMI_HANE = 8;
