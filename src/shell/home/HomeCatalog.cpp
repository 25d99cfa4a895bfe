/*
 * Reads the home screen's settings from JSON into one shared, constant catalog. The first call to
 * get does the reading, and later calls return the same object, so a file changed during the run
 * has no effect.
 */
#include "shell/home/HomeCatalog.h"

#include "engine/core/Json.h"
#include "engine/storage/Resources.h"

namespace tw {

const HomeCatalog& HomeCatalog::get() {
    static const HomeCatalog catalog = [] {
        HomeCatalog read;
        const auto json = Resources::readJson("catalog/home.json");
        // Without the file the inventory and the item icons stay empty, while the numbers keep
        // their defaults.
        if (!json)
            return read;
        for (const Json& row : (*json)["inventory"].items())
            read.inventory.push_back({row["name"].asString(), row["sprite"].asString(), row["title"].asString()});
        // The map keeps the first of two equal keys, because emplace does not overwrite.
        for (const Json::Member& sprite : (*json)["itemSprites"].members())
            read.itemSprites.emplace(sprite.key, sprite.value.asString());
        const Json& unlock = (*json)["unlock"];
        // Here and below, the field's present value is passed as the fallback, so the defaults are
        // written in one place, the struct. If "themes" is absent, themesStage stays 5.
        read.themesStage = static_cast<int>(unlock["themes"].asInt(read.themesStage));
        read.miniGamesStage = static_cast<int>(unlock["miniGames"].asInt(read.miniGamesStage));
        read.hotelStage = static_cast<int>(unlock["hotel"].asInt(read.hotelStage));
        const Json& egg = (*json)["easterEgg"];
        read.easterEggTaps = static_cast<int>(egg["taps"].asInt(read.easterEggTaps));
        read.easterEggCostume = egg["costume"].asString(read.easterEggCostume);
        read.easterEggImage = egg["image"].asString(read.easterEggImage);
        read.testModeTaps = static_cast<int>((*json)["testModeTaps"].asInt(read.testModeTaps));
        const Json& idle = (*json)["idleWaitSeconds"];
        // The pair is ordered: the shorter wait comes first, the longer second. The hero's idle
        // loop draws its random pause between them.
        read.idleMinSeconds = static_cast<float>(idle[0].asFloat(read.idleMinSeconds));
        read.idleMaxSeconds = static_cast<float>(idle[1].asFloat(read.idleMaxSeconds));
        const Json& money = (*json)["flyingMoney"];
        read.flyingMoney = static_cast<int>(money["money"].asInt(read.flyingMoney));
        read.flyingMoneySeconds = static_cast<float>(money["seconds"].asFloat(read.flyingMoneySeconds));
        read.flyingMoneySpeed = static_cast<float>(money["speed"].asFloat(read.flyingMoneySpeed));
        read.flyingMoneyFromY = static_cast<float>(money["fromY"].asFloat(read.flyingMoneyFromY));
        read.flyingMoneyToY = static_cast<float>(money["toY"].asFloat(read.flyingMoneyToY));
        read.flyingMoneyMargin = static_cast<float>(money["margin"].asFloat(read.flyingMoneyMargin));
        read.goldBagBarWidth = static_cast<float>((*json)["goldBagBarWidth"].asFloat(read.goldBagBarWidth));
        return read;
    }();
    return catalog;
}

} // namespace tw
