/*
 * Checks how system locale names become a language name and a region, and how a language is looked
 * up by name or by locale.
 */
#include "engine/host/Locale.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(LocaleTest, ReadsLanguageAndRegionFromLocaleNames) {
    struct Case {
        std::string_view name, language, region;
    };
    // Both separators and either letter case are taken, and what follows the dot or the at sign is
    // dropped. An unknown language keeps its region: "xx_YY" still gives "YY".
    const Case cases[] = {
        {"ko_KR.UTF-8", "Korean", "KR"},
        {"en_GB.UTF-8@euro", "English", "GB"},
        {"pt-br", "Portuguese", "BR"},
        {"zh_TW.UTF-8", "ChineseTraditional", "TW"},
        {"zh-Hant-CN", "ChineseTraditional", "CN"}, // the script wins over the region
        {"zh_SG", "ChineseSimplified", "SG"},
        {"zh", "Chinese", ""},
        {"nb_NO", "Norwegian", "NO"},
        {"C", "Unknown", ""},
        {"", "Unknown", ""},
        {"xx_YY", "Unknown", "YY"},
    };
    for (const Case& c : cases) {
        const Locale locale = Locale::parse(c.name);
        EXPECT_EQ(locale.language, c.language) << c.name;
        EXPECT_EQ(locale.region, c.region) << c.name;
    }
}

TEST(LocaleTest, NamesALanguageByItsNameOrItsLocale) {
    EXPECT_EQ(Locale::named("korean")->language, "Korean");
    EXPECT_EQ(Locale::named("ChineseSimplified")->language, "ChineseSimplified");
    EXPECT_EQ(Locale::named("th_TH")->language, "Thai");
    EXPECT_EQ(Locale::named("th_TH")->region, "TH");
    // Unlike parse, which falls back to "Unknown", the lookup returns nothing for a name it does
    // not know.
    EXPECT_FALSE(Locale::named("Klingon"));
    EXPECT_FALSE(Locale::named(""));
}

} // namespace
} // namespace tw
