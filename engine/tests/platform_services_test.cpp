// Clock, random source, device language and message boxes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "easel/clock.h"
#include "easel/language.h"
#include "easel/log.h"
#include "easel/message_box.h"
#include "easel/random.h"

namespace easel {
namespace {

// Clock, Language and the log are shared instances, so what one test overrides would leak into the
// next. TearDown() also runs after a failed ASSERT, which makes it the place to undo the
// overrides.
class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LogBuffer::instance().setEchoToStderr(false);
        LogBuffer::instance().takeNew();
    }
    void TearDown() override {
        Clock::instance().clearDateOverride();
        Language::instance().clearOverride();
        LogBuffer::instance().setEchoToStderr(true);
    }
};

TEST_F(ServicesTest, DateOverrideFixesTheDateAndKeepsEverythingConsistent) {
    Clock& clock = Clock::instance();
    ASSERT_TRUE(clock.setDateOverride("2023-02-28", Clock::TimeOfDay::Noon));
    const DateTime local = clock.localNow();
    EXPECT_EQ(local.year, 2023);
    // Months count from 0, so 1 is February; weekdays count from Sunday as 0, so Tuesday is 2.
    EXPECT_EQ(local.month, 1);
    EXPECT_EQ(local.day, 28);
    EXPECT_EQ(local.hour, 12);
    EXPECT_EQ(local.minute, 0);
    EXPECT_EQ(local.weekday, 2) << "28 February 2023 was a Tuesday";
    // The day term covers zones where the UTC date differs. At UTC+13, local noon on the 28th is
    // 23:00 on the 27th: 43200 - 82800 + 86400 = 46800 seconds, which is 13 hours.
    const DateTime utc = clock.utcNow();
    const long offset = clock.utcOffsetSeconds();
    EXPECT_EQ((local.hour * 3600 + local.minute * 60) - (utc.hour * 3600 + utc.minute * 60) +
                  (local.day - utc.day) * 86400,
              offset);

    // With the real time of day the date still stays fixed.
    ASSERT_TRUE(clock.setDateOverride("2024-12-31"));
    const DateTime real = clock.localNow();
    EXPECT_EQ(real.year, 2024);
    EXPECT_EQ(real.month, 11);
    EXPECT_EQ(real.day, 31);
    // Days of the year count from 0 as well: the 366th day is 365.
    EXPECT_EQ(real.yearDay, 365) << "a leap year";
}

TEST_F(ServicesTest, ImpossibleDatesAreRefused) {
    Clock& clock = Clock::instance();
    // Both the calendar and the form are checked: fields must have full width and nothing may
    // follow the day. Each refusal logs one line, drained inside the loop so that every pass
    // counts only its own.
    for (const char* text :
         {"2023-02-29", "2024-13-01", "2024-04-31", "24-01-01", "2024-1-1", "2024-01-01x", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(clock.setDateOverride(text));
        EXPECT_EQ(LogBuffer::instance().takeNew().size(), 1u);
    }
    EXPECT_TRUE(clock.setDateOverride("2024-02-29"));
    clock.clearDateOverride();
    EXPECT_FALSE(clock.hasDateOverride());
    // The two readings are taken at slightly different moments, so up to two seconds of difference
    // is allowed.
    const std::time_t now = std::time(nullptr);
    EXPECT_LE(std::abs(clock.nowMicroseconds() / 1000000 - now), 2);
}

TEST_F(ServicesTest, RandomIsReproducibleAndInRange) {
    Random& random = Random::instance();
    random.seed(42);
    const uint32_t first = random.next();
    const int ranged = random.nextInt(3, 7);
    // Seeding again restarts the sequence, so the same calls in the same order must give the same
    // values.
    random.seed(42);
    EXPECT_EQ(random.next(), first);
    EXPECT_EQ(random.nextInt(3, 7), ranged);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        // The bounds are given in reverse on purpose: they are accepted in either order, and both
        // ends can be drawn. nextFloat() in contrast excludes 1.
        const int value = random.nextInt(7, 3);
        ASSERT_GE(value, 3);
        ASSERT_LE(value, 7);
        sawLow |= value == 3;
        sawHigh |= value == 7;
        const float unit = random.nextFloat();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST_F(ServicesTest, LocaleNamesGiveTwoLetterCodes) {
    // The language is the part before the first separator, in lower case. Anything other than two
    // letters there, such as "fra", "1a" or "C", falls back to "en".
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"fr_FR.UTF-8", "fr"},   {"de", "de"},      {"PT_br", "pt"},
        {"ja_JP.eucJP@x", "ja"}, {"zh-Hans", "zh"}, {"C", "en"},
        {"POSIX", "en"},         {"C.UTF-8", "en"}, {"", "en"},
        {"fra_FR", "en"},        {"1a_B", "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(Language::fromLocale(c.locale), c.code) << c.locale;
}

TEST_F(ServicesTest, DeviceLanguageFollowsTheEnvironmentUnlessOverridden) {
    // The pointers from getenv() may be invalidated by setenv(), so the text is copied into keep.
    // Afterwards saved only tells a variable that was set from one that was not.
    const char* saved[3];
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) saved[i] = std::getenv(names[i]);
    std::string keep[3];
    for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";

    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "", 1);
    setenv("LANG", "it_IT.UTF-8", 1);
    EXPECT_EQ(Language::instance().deviceLanguage(), "it");
    setenv("LC_ALL", "ko_KR", 1);
    EXPECT_EQ(Language::instance().deviceLanguage(), "ko") << "LC_ALL comes first";
    EXPECT_TRUE(Language::instance().setOverride("NL"));
    EXPECT_EQ(Language::instance().deviceLanguage(), "nl");
    // A refused override logs a line and leaves the earlier one in force, so "nl" still holds.
    EXPECT_FALSE(Language::instance().setOverride("dutch"));
    EXPECT_EQ(Language::instance().deviceLanguage(), "nl");
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 1u);

    // Restores the environment for the rest of the process. Only EXPECT checks come before, so a
    // failure cannot skip this.
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            setenv(names[i], keep[i].c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

TEST_F(ServicesTest, FrameworkCodesFollowTheLanguageTable) {
    // The position in this list is the code, so the order matters. Unknown languages give 0, the
    // same as "en"; case and a region suffix are ignored.
    const char* codes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja", "hu", "pt", "ar"};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Language::frameworkCode(codes[i]), i) << codes[i];
    EXPECT_EQ(Language::frameworkCode("hi"), 0);
    EXPECT_EQ(Language::frameworkCode("FR"), 2);
    EXPECT_EQ(Language::frameworkCode("pt_BR"), 11);
    EXPECT_EQ(Language::frameworkCode(""), 0);
}

TEST_F(ServicesTest, MessageBoxesAreLoggedAndRecorded) {
    // Drops boxes recorded by earlier tests.
    MessageBox::instance().takeRecorded();
    messageBox("AdColony ad Available", "AdColony ad Available");
    // A null message is accepted and still recorded. The arguments are message, then title, while
    // a record holds the title first.
    messageBox(nullptr, "t");
    EXPECT_EQ(MessageBox::instance().takeRecorded(),
              (std::vector<MessageBoxRecord>{{"AdColony ad Available", "AdColony ad Available"}, {"t", ""}}));
    EXPECT_TRUE(MessageBox::instance().takeRecorded().empty());
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 2u);
}

}  // namespace
}  // namespace easel
