/*
 * Checks the help screen with its markup and ranking request, the Base64 helper, the old pause and
 * the earlier fail popup. Each screen is put on the fixture's canvas by its build function and
 * then driven by direct calls or the back key.
 */
#include "../popups/ScreenFixture.h"

#include "framework/vqBase64.h"
#include "shell/unreached/Base64.h"
#include "shell/unreached/Pause.h"
#include "shell/unreached/uiHelp2.h"
#include "stage/ui/uiFail2.h"

namespace tw::testing {
namespace {

using UnreachedTest = ScreenTest;

TEST_F(UnreachedTest, TheHelpMarkupMakesTextsGapsAndImageRows) {
    uiHelp2& help = uiHelp2::build(canvas());
    help.create("-- a comment\n$HELP_LINE,30\n\n<img=icon_star,icon_gold>\n<img=icon_star,>\n<linefeed=12>\n"
                "<color=#ff0000>\nplain words");
    // Eight lines give five entries: the comment, the colour tag and the plain words make none,
    // while the empty line makes a gap of 35.
    ASSERT_EQ(help.m_arrHelp.size(), 5u);
    const HelpData2& text = help.m_arrHelp[0];
    EXPECT_EQ(text.id, eHelp::TXT);
    EXPECT_EQ(text.name, "$HELP_LINE");
    EXPECT_EQ(text.size, 30);
    EXPECT_EQ(help.m_arrHelp[1].id, eHelp::LINEFEED);
    EXPECT_EQ(help.m_arrHelp[1].linefeed, 35);
    EXPECT_EQ(help.m_arrHelp[2].name, "icon_star,icon_gold");
    EXPECT_EQ(help.m_arrHelp[4].linefeed, 12);

    help.show();
    help.updateHelp();
    EXPECT_EQ(help.m_arrHelp[2].arrObj.size(), 2u);
    const HelpData2& single = help.m_arrHelp[3];
    ASSERT_EQ(single.arrObj.size(), 1u);
    // One image, centred as if the empty second name took a gap's room.
    const float width = single.maxWidth;
    // The width cancels out: with a gap of 3 the image stands at -1.5, slightly left of the
    // centre.
    EXPECT_FLOAT_EQ(single.arrObj[0]->transform().localPosition().x, -(width + 3) / 2 + width / 2);

    // A second layout moves what is there and makes nothing new.
    const std::size_t children = help.lyrContent->children().size();
    help.updateHelp();
    EXPECT_EQ(help.lyrContent->children().size(), children);
    EXPECT_EQ(help.m_arrHelp[2].arrObj.size(), 2u);
}

TEST_F(UnreachedTest, TheRankingRequestIsSignedAndItsReplyRead) {
    EXPECT_EQ(uiHelp2::rankQuery("uuid", 120, 1, "KR"),
              "gid=mw_fenwhistle&uid=uuid&score=120&playCnt=1&player=car1&playerItems=&log=1&geo=KR");
    // The digest is 32 characters long, so both pieces lie inside it: 7 characters from index 21
    // go before the text and 11 from index 3 after it.
    const std::string phrase = Base64::md5("tarrowick-ranks");
    EXPECT_EQ(Base64::hkey("cQ==", "tarrowick-ranks"),
              Base64::md5(phrase.substr(21, 7) + "cQ==" + phrase.substr(3, 11)));
    EXPECT_EQ(Base64::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Base64::decode(Base64::encode("전화 ☎")), "전화 ☎");

    // The space in front and the line break behind must not disturb the decoding.
    const auto rank =
        uiHelp2::readRank(" " + Base64::encode(R"({"result":200,"wrank":4,"lrank":9,"msg":"ok"})") + "\n");
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->result, 200);
    EXPECT_EQ(rank->wrank, 4);
    EXPECT_EQ(rank->lrank, 9);
    // This decodes well but is broken JSON, so no rank is returned.
    EXPECT_FALSE(uiHelp2::readRank(Base64::encode("[1, 2")));
}

TEST_F(UnreachedTest, TheOldPauseStacksItselfTwiceAndLeavesOnTheBackKey) {
    Pause& pause = Pause::build(canvas());
    frames(1);
    const std::size_t before = windows();
    pause.open();
    // The count is compared with the one before opening, so windows already on the stack do not
    // matter.
    EXPECT_EQ(windows(), before + 2);
    frames(30);
    EXPECT_NEAR(pause.m_fadeBlock->color.a, 0.85f, 1e-3f);
    pause.onClickPopContinue();
    frames(30);
    EXPECT_TRUE(pause.m_popContinue->isVisible());
    // The back key takes the top window first: this press closes only the inner popup. The next
    // one hides the pause, and a single press is enough although it stacked itself twice.
    back();
    frames(30);
    EXPECT_FALSE(pause.m_popContinue->object().activeSelf());
    back();
    frames(30);
    EXPECT_FALSE(pause.isVisible());
}

TEST_F(UnreachedTest, TheEarlierFailPopupPlaysTheLossAndEveryWayOutHidesIt) {
    uiFail2& fail = uiFail2::build(canvas());
    fail.open();
    EXPECT_TRUE(played("SOUND_STAGE_LOSE"));
    back();
    EXPECT_FALSE(fail.isVisible());
    // Each way out is tried on a popup opened anew, since the one before has already hidden it.
    fail.open();
    fail.goLobby();
    EXPECT_FALSE(fail.isVisible());
    fail.open();
    fail.restartStage();
    EXPECT_FALSE(fail.isVisible());
}

} // namespace
} // namespace tw::testing
