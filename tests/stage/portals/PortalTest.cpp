#include "../shots/ShotsFixture.h"

#include "stage/portals/Potal.h"

#include <gtest/gtest.h>

#include <map>

namespace tw::testing {
namespace {

class PortalTest : public ShotsSceneTest {
protected:
    /// A portal named as the map builder names the n-th one of a stage.
    Potal& portal(int n, Vec2 at) {
        Object& made = stage->bodyPool().newTemplate("item/potal", at.x, at.y);
        made.setName("Potal" + std::to_string(n));
        made.transform().setPosition(at);
        made.setActive(true);
        return *made.get<Potal>();
    }
    /// A new stage of that number: the pools are emptied, and play starts once `build` has laid it out.
    template <typename Build>
    void playStage(int number, Build build) {
        // Only the first stages start without a stage list; the number is the one the pairing draws from.
        stage->startStage(1);
        stage->cancelInvoke();
        stage->m_nStage = number;
        build();
        play();
        frames(1);
    }
    static std::string partnerName(const Potal& portal) { return portal.partner() ? portal.partner()->name() : "none"; }
};

TEST_F(PortalTest, PortalsPairTheSameWayEachTimeAStageIsPlayed) {
    std::map<std::string, std::string> first;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Potal *a = nullptr, *b = nullptr, *c = nullptr;
        playStage(7, [&] {
            // Made in another order the second time: the pairing does not follow the order of making.
            if (round == 0) {
                a = &portal(1, {-2, 3});
                b = &portal(2, {0, 3});
                c = &portal(3, {2, 3});
            } else {
                c = &portal(3, {2, 3});
                b = &portal(2, {0, 3});
                a = &portal(1, {-2, 3});
            }
        });
        std::map<std::string, std::string> pairs;
        for (Potal* p : {a, b, c}) {
            ASSERT_TRUE(p->partner());
            EXPECT_NE(p->partner(), &p->object()) << "never itself";
            pairs[p->object().name()] = partnerName(*p);
        }
        if (round == 0)
            first = pairs;
        else
            EXPECT_EQ(pairs, first);
    }

    playStage(8, [&] {
        Potal& a = portal(1, {-2, 3});
        Potal& b = portal(2, {2, 3});
        play();
        EXPECT_EQ(partnerName(a), "Potal2");
        EXPECT_EQ(partnerName(b), "Potal1");
    });
}

TEST_F(PortalTest, ARockFallsInAndComesOutOfThePartnerAtItsOwnSizeAndStaysOutOfIt) {
    Potal* exit = nullptr;
    playStage(3, [&] {
        portal(1, {-2, 1});
        exit = &portal(2, {2, 1});
        wall({2, 0.2f}, {1.2f, 0.2f});
    });
    Object& rock = prop("rock1", {-2, 3});
    rock.transform().setLocalScale(0.5f);
    bool shrank = false;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        shrank = shrank || rock.transform().localScale().x < 0.1f;
    }
    EXPECT_TRUE(shrank);
    EXPECT_NEAR(rock.transform().position().x, 2, 0.3f) << "out of the partner";
    EXPECT_FLOAT_EQ(rock.transform().localScale().x, 0.5f);
    EXPECT_TRUE(rock.get<Rigidbody>()->isSimulated());
    // It rests on the partner's ledge, inside its mouth, and is not taken back.
    seconds(2);
    EXPECT_NEAR(rock.transform().position().x, 2, 0.3f);
    EXPECT_FLOAT_EQ(rock.transform().localScale().x, 0.5f);
    EXPECT_FALSE(stage->loadObjData(rock)->bMoveStart);
    EXPECT_EQ(stage->loadObjData(rock)->nPotalID, Stage::instanceId(exit->object()));
}

TEST_F(PortalTest, ABodyCaughtInTransitByANewStageOrALostPartnerComesBackWhole) {
    playStage(3, [&] {
        portal(1, {-2, 1});
        portal(2, {2, 1});
    });
    Object& rock = stage->bodyPool().newTemplate("item/rock1", -2, 1.4f);
    rock.transform().setPosition({-2, 1.4f});
    rock.setActive(true);
    for (int frame = 0; frame < 60 && rock.get<Rigidbody>()->isSimulated(); ++frame)
        frames(1);
    frames(3);
    ASSERT_LT(rock.transform().localScale().x, 1) << "on its way in";
    playStage(4, [] {});
    EXPECT_FALSE(rock.activeSelf());
    EXPECT_FLOAT_EQ(rock.transform().localScale().x, 1);
    EXPECT_TRUE(rock.get<Rigidbody>()->isSimulated());

    // A partner that goes while the body travels: the body comes back out where it went in.
    Potal* exit = nullptr;
    playStage(5, [&] {
        portal(1, {-2, 1});
        exit = &portal(2, {2, 1});
    });
    Object& ball = prop("rock1", {-2, 1.4f});
    for (int frame = 0; frame < 60 && ball.get<Rigidbody>()->isSimulated(); ++frame)
        frames(1);
    exit->object().setActive(false);
    frames(30);
    EXPECT_FLOAT_EQ(ball.transform().localScale().x, 1);
    EXPECT_NEAR(ball.transform().position().x, -2, 0.5f);
    EXPECT_FALSE(stage->loadObjData(ball)->bMoveStart);
}

TEST_F(PortalTest, AFigureInTransitStopsActingUntilItIsOut) {
    Spy* spy = nullptr;
    playStage(4, [&] {
        portal(1, {-2, 0.8f});
        portal(2, {2, 3});
        spy = &hero({-4, 0});
    });
    spy->transform().setPosition({-2, 0.8f});
    bool inTransit = false;
    for (int frame = 0; frame < 40; ++frame) {
        frames(1);
        inTransit = inTransit || (!spy->isPlaying() && !spy->isDied());
    }
    EXPECT_TRUE(inTransit);
    EXPECT_GT(spy->transform().position().x, 1);
    EXPECT_TRUE(spy->isPlaying());
}

TEST_F(PortalTest, APortalWithoutAPartnerOrABodyOnARopeTakesNothingIn) {
    // A stage with two portals, then one with a single portal made from the same pooled copy: it must not lead
    // back to the last stage's partner.
    Potal* lone = nullptr;
    playStage(5, [&] {
        lone = &portal(1, {0, 1});
        portal(2, {3, 1});
    });
    ASSERT_TRUE(lone->partner());
    playStage(6, [&] { lone = &portal(1, {0, 1}); });
    EXPECT_FALSE(lone->partner());
    Object& rock = prop("rock1", {0, 3});
    seconds(1.5f);
    EXPECT_FLOAT_EQ(rock.transform().localScale().x, 1) << "it passes over the portal";
    EXPECT_TRUE(rock.get<Rigidbody>()->isSimulated());
    EXPECT_FALSE(stage->loadObjData(rock));

    playStage(6, [&] {
        portal(1, {0, 1});
        portal(2, {3, 1});
    });
    Object& hung = prop("rock1", {0, 3});
    stage->AddRope(Stage::instanceId(hung));
    seconds(1.5f);
    EXPECT_FLOAT_EQ(hung.transform().localScale().x, 1);
    EXPECT_NEAR(hung.transform().position().x, 0, 0.3f);
}

} // namespace
} // namespace tw::testing
