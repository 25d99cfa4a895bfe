#pragma once

#include "framework/zScreenBase.h"

namespace tw {

/// The share popup: its button offers this game's store page to other programs, with the localised subject.
class uiShare : public zScreenBase {
public:
    static constexpr std::string_view kChooserTitle = "Share Via";

    void Open();
    void Close();
    void OnClose();
    void OnClickShare();
    void onBackKeyClicked() override { OnClose(); }

    static uiShare& build(Object& canvas);

protected:
    void onCreate() override {}
};

} // namespace tw
