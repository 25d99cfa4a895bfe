/*
 * Reads the in-stage screens' icons and banner timing from JSON once and hands out that same
 * constant object afterwards.
 */
#include "stage/ui/StageScreensCatalog.h"

#include "engine/core/Json.h"
#include "engine/storage/Resources.h"

namespace tw {

const StageScreensCatalog& StageScreensCatalog::get() {
    // The static is filled on the first call, so later changes to the file are not seen while the
    // program runs.
    static const StageScreensCatalog catalog = [] {
        StageScreensCatalog read;
        const auto json = Resources::readJson("catalog/stage_screens.json");
        if (!json)
            return read;
        for (const Json::Member& icon : (*json)["missionIcons"].members())
            read.missionIcons.emplace_back(icon.key, icon.value.asString());
        const Json& banner = (*json)["banner"];
        // The field's present value is passed as the fallback, so without "startSeconds" it stays
        // 0.5.
        read.bannerStartSeconds = static_cast<float>(banner["startSeconds"].asFloat(read.bannerStartSeconds));
        // An ease name that easeNamed cannot resolve keeps the default.
        read.bannerStartEase = easeNamed(banner["startEase"].asString()).value_or(read.bannerStartEase);
        read.bannerStopSeconds = static_cast<float>(banner["stopSeconds"].asFloat(read.bannerStopSeconds));
        read.bannerEndSeconds = static_cast<float>(banner["endSeconds"].asFloat(read.bannerEndSeconds));
        read.bannerEndEase = easeNamed(banner["endEase"].asString()).value_or(read.bannerEndEase);
        read.coinSprite = (*json)["coin"].asString(read.coinSprite);
        return read;
    }();
    return catalog;
}

} // namespace tw
