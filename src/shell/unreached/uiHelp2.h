#pragma once

#include "engine/scene/Routine.h"
#include "framework/zScreenBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Text;
class zLayer;

enum class eHelp { IMG = 0, LINEFEED = 1, TXT = 2 };

/// One element of the help page: a row of images, a gap or a text.
struct HelpData2 {
    eHelp id = eHelp::TXT;
    int linefeed = 0;
    std::string name;
    int size = 20;
    std::vector<Object*> arrObj;
    Text* txtContent = nullptr;
    float maxWidth = 0;
    float maxHeight = 0;
};

/// The ranking service's reply.
struct RankRecv {
    int result = 0;
    int wrank = 0;
    int lrank = 0;
    int wrankPrev = 0;
    int lrankPrev = 0;
    int score = 0;
    std::string msg;
};

/// A help page written in a small mark-up (image rows, gaps and localised texts), which also sends a ranking request
/// when it opens.
class uiHelp2 : public zScreenBase {
public:
    // Set with the scene.
    Object* lyrContent = nullptr;
    Text* txtHelp = nullptr;
    Object* scrollView = nullptr;

    uiHelp2();
    ~uiHelp2() override;

    bool bCreate = false;
    std::vector<HelpData2> m_arrHelp;

    void open();
    void close();
    void onBackKeyClicked() override { close(); }
    /// Reads the page's mark-up once.
    void create();
    void create(std::string_view markup);
    /// Lays the page out; objects are made only the first time.
    void updateHelp();
    /// The ranking request, and its query before signing.
    void RankUpdate(std::string_view userId, int score, int playCount);
    static std::string rankQuery(std::string_view userId, int score, int playCount, std::string_view region);
    /// Reads a reply of the ranking service; none when it is not Base64 of a JSON object.
    static std::optional<RankRecv> readRank(std::string_view reply);

    static uiHelp2& build(Object& canvas);

protected:
    void onCreate() override {}

private:
    std::unique_ptr<zLayer> m_lyrItem;
};

} // namespace tw
