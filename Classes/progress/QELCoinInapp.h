#pragma once
// QELCoinInapp: the 27 numbered coin-unlock flags, flag n stored as the bool "Tool<n>". The game uses
// flags 1-4 (characters 2-5).

// clang-format 14 lays this list out differently on every pass, so it keeps its own layout.
// clang-format off
#define CURLWICK_FOR_EACH_COIN_INAPP(X)                                                 \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15)    \
    X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27)
// clang-format on

class QELCoinInapp {
  public:
    /// Whether flag n is set; numbers outside 1-27 log a line and read false.
    static bool isUnlocked(int n);
    /// Sets flag n and flushes; numbers outside 1-27 log a line and change nothing.
    static void purchase(int n);

#define CURLWICK_DECLARE_COIN_INAPP(n)   \
    static bool IsCoinInapp##n() {       \
        return isUnlocked(n);            \
    }                                    \
    static void PurchaseCoinInapp##n() { \
        purchase(n);                     \
    }
    CURLWICK_FOR_EACH_COIN_INAPP(CURLWICK_DECLARE_COIN_INAPP)
#undef CURLWICK_DECLARE_COIN_INAPP

    static constexpr int kFlagCount = 27;
};
