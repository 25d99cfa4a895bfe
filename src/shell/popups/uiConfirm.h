#pragma once

#include "framework/zScreenBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace tw {

class Image;
class Text;

/// A yes/no question whose text is shown as given. Each button closes it and then answers with its own text.
class uiConfirm : public zScreenBase {
public:
    // Set with the scene.
    Text* mContentText = nullptr;

    void Open(std::string_view content, std::function<void(const std::string&)> onCallBack);
    void OnClickButton(const std::string& result);
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }

    static uiConfirm& build(Object& canvas);

protected:
    void awake() override;
    void onCreate() override {}

private:
    Image* m_imgBackground = nullptr;
    std::function<void(const std::string&)> m_onCallBack;
};

} // namespace tw
