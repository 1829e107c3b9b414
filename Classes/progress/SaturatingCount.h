#pragma once
// Stored counts (coins, reward openings, games left to try) may sit at an int limit in a file put
// together by hand or by an older version; adding to them must not wrap to the other sign.

/// `value + delta` held to the int range. A sum beyond it gives the nearest limit and logs one line
/// naming `what`.
int saturatingAdd(int value, long long delta, const char* what);
