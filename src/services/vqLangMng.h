#pragma once

#include "engine/scene/Component.h"
#include "framework/Multicast.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

/// The texts of the game in the player's language: English and the current language are loaded into two tables;
/// a key missing in the current language falls back to English, then to the caller's default. Language files come
/// from the build, and in download mode also from the service, cached in the data folder.
class vqLangMng : public Component {
public:
    static inline vqLangMng* inst = nullptr;
    static const std::vector<std::string>& Languages();
    /// A language name is used in a file name and an address, so only plain names are taken.
    static bool IsPlainName(std::string_view name);
    /// The device's language by the game's names: "English" for one without a file of its own.
    static std::string SystemLanguage();
    /// The language tag that the text layer sets a language's texts by (its faces, shaping and line breaks).
    static std::string_view TextTag(std::string_view name);

    vqLangMng();
    std::string ServerUrl;
    std::string AppID;
    std::string HeadText = "#";
    bool HeadStrip = true;
    std::string SaveFolder = "Language/";
    std::string PrefsValue = "_Language";
    /// The AES-256 key of encrypted language files.
    std::string m_sAES;
    std::string LogBox;
    std::string TestVer = "20230330";
    bool TestMode = true;
    bool Encrypt = true;
    Multicast<> OnChangeLanguage;

    std::string GetText(std::string_view key, std::string_view defaultValue) const;
    void SetLanguage(std::string_view name, bool force);
    const std::string& GetCurrentLanguage() const { return m_sLanguage; }
    bool IsTestMode() const { return TestMode; }
    /// Download mode: fetches the current language again and reports "ok" or "fail".
    void RefreshLanguage(std::function<void(const std::string&)> callback);
    /// Relabels the texts below `root` whose object name is `HeadText` and a key.
    void UpdateText(Object& root, bool includeInactive);
    void UpdateRendererText(Object& root, bool includeInactive);
    void DownloadLanguages(std::function<void(const std::string&)> progress);

    /// Reads a language file's text (plain after a first "#", or encrypted) into a table.
    std::unordered_map<std::string, std::string> Parse(std::string_view text) const;
    /// The cached download of a language in the data folder.
    std::optional<std::filesystem::path> CachePath(std::string_view language) const;
    /// Adopts a downloaded file: caches it, parses it and tells the listeners.
    void OnDownloaded(const std::optional<std::string>& data, std::string_view language,
                      std::optional<std::string> lastModified);

protected:
    void awake() override;
    void destroyed() override;

private:
    void Load(std::string_view language, bool force);
    /// Parses into the table of that language; an empty or missing text leaves it as it was.
    bool ParseInto(std::string_view language, const std::optional<std::string>& text);
    void Download(std::string_view language, std::optional<std::string> ifModifiedSince,
                  std::function<void(std::optional<std::string>, std::string, std::optional<std::string>)> done);
    std::optional<std::string> CachedModifiedTime(std::string_view language) const;
    void Relabel(Object& root, bool includeInactive, bool renderers);

    std::string m_sLanguage;
    std::unordered_map<std::string, std::string> m_dicEnglish, m_dicLanguage;
    std::function<void(const std::string&)> m_onRecvDownloadLangues;
    std::function<void(const std::string&)> m_callbackRefreshFunc;
};

/// Relabels the texts below its object whenever the language changes.
class vqLanguage : public Component {
public:
    bool Enable = true;
    bool HiddenText = true;
    bool IsText = false;
    bool IsRendererText = true;
    /// Runs before each relabelling; the owning screen sets it.
    std::function<void()> m_callbackOnChangeLanguage;
    void SetOnChchangeLanguageCallBack(std::function<void()> callback) {
        m_callbackOnChangeLanguage = std::move(callback);
    }

protected:
    void enabled() override;
    void disabled() override;
    void destroyed() override;

private:
    void Relabel();
    void LanguageChanged();
    std::string m_sLanguage;
    bool m_bEnable = false;
    bool m_bCreate = false;
};

} // namespace tw
