#pragma once

#include "engine/core/Math.h"
#include "framework/zScreenBase.h"

#include <string>
#include <string_view>

namespace tw {

class InputField;
class Text;
class uiReview2Send;

/// The simple rating popup: its button opens this game's store page.
class uiReview : public zScreenBase {
public:
    void Open();
    void Close();
    void OnClose();
    void OnClickReview();
    void onBackKeyClicked() override { OnClose(); }

    static uiReview& build(Object& canvas);

protected:
    void onCreate() override {}
};

/// The star rating: four stars or more go to the store page, fewer to the feedback form.
class uiReview2 : public zScreenBase {
public:
    // Set with the scene.
    Object* StarGroup = nullptr;
    Object* DisableButton = nullptr;
    uiReview2Send* Review2SendUI = nullptr;

    void Open();
    void Close();
    void OnClose();
    void OnClickStar(int stars);
    void setStar(int stars);
    void OnClickReview();
    int stars() const { return m_nStar; }
    void onBackKeyClicked() override { OnClose(); }

    static uiReview2& build(Object& canvas);

protected:
    void onCreate() override;

private:
    int m_nStar = 0;
    Color m_colStar = Color::white();
};

/// The feedback form behind a low rating: the text is sent with the stars, then a thank-you shows and the form
/// closes. The typed text is kept for the run.
class uiReview2Send : public zScreenBase {
public:
    // Set with the scene.
    InputField* ReviewText = nullptr;
    Object* SendPopup = nullptr;
    Object* DisableImage = nullptr;
    Text* SendOkText = nullptr;

    /// Seconds the thank-you grows before the form closes.
    static constexpr float kThanksSeconds = 2;

    void Open(int stars);
    void Close();
    void OnClose();
    void OnChangeReview(const std::string& text);
    void OnClickSendReview();
    void onBackKeyClicked() override { OnClose(); }

protected:
    void onCreate() override {}

private:
    int m_nStar = 0;
};

} // namespace tw
