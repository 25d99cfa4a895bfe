/*
 * Tests bombs, bullets, lasers and shards from launch to impact: what sets them off, whom they
 * kill, whether the victim burns and when a shot is spent. Shots come from the stage's own
 * spawners or its body pool, then frames are stepped and victims and shots are inspected. Knocks
 * set bombs off during play alone, so the tests call play() where that matters. Tests that loop
 * over cases put their objects away between rows, as a leftover shot or figure would disturb the
 * next.
 */
#include "ShotsFixture.h"

#include "engine/physics/Joint.h"
#include "engine/render/SpriteRenderer.h"
#include "stage/enemies/Enemy.h"
#include "stage/ropes/Rope.h"
#include "stage/ropes/RopeTemplates.h"
#include "stage/shots/Bomb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::testing {
namespace {

using ShotsTest = ShotsSceneTest;

TEST_F(ShotsTest, ABombGoesOffOnceAtAHardKnockDuringPlayAndScattersItsShards) {
    struct Case {
        const char* body;
        float dropHeight;
        bool playing;
        BulletType shard;
        int shards;
    };
    // Each row changes one thing against the second: the first is not in play, the third uses the
    // smaller charge, and the last falls from 0.36, too low for a hard knock.
    for (const Case& c :
         {Case{"bomb", 2, false, BulletType::Explode, 0}, Case{"bomb", 2, true, BulletType::Explode, Bomb::kBigShards},
          Case{"dynamite", 2, true, BulletType::Dynamite, Bomb::kSmallShards},
          Case{"bomb", 0.36f, true, BulletType::Explode, 0}}) {
        SCOPED_TRACE(fmt::format("{} from {}, {}", c.body, c.dropHeight, c.playing ? "in play" : "before play"));
        if (c.playing)
            play();
        Object& made = prop(c.body, {0, c.dropHeight});
        Bomb& bomb = *made.get<Bomb>();
        int most = 0;
        // Shards disappear during the second watched here, so the highest count of any frame is
        // kept; a count at the end could miss them.
        for (int frame = 0; frame < 60; ++frame) {
            frames(1);
            most = std::max(most, flying(c.shard));
        }
        EXPECT_EQ(bomb.isSpent(), c.shards > 0);
        EXPECT_EQ(most, c.shards);
        if (bomb.isSpent()) {
            // The spent bomb remains as an object, but it no longer falls, collides or shows. The
            // reuse below has to undo all three, and it does so without a frame in between.
            EXPECT_EQ(made.get<Rigidbody>()->kind(), BodyKind::Kinematic);
            EXPECT_FALSE(made.get<Collider>()->isEnabled()) << "it goes off once";
            EXPECT_FLOAT_EQ(made.get<SpriteRenderer>()->color.a, 0);
            EXPECT_FALSE(bomb.mBombSpark->activeSelf()) << "the fuse is out";
        }
        // Back to the pool, and out again as a fresh bomb.
        made.setActive(false);
        made.setActive(true);
        EXPECT_FALSE(bomb.isSpent());
        EXPECT_TRUE(made.get<Collider>()->isEnabled());
        EXPECT_EQ(made.get<Rigidbody>()->kind(), BodyKind::Dynamic);
        EXPECT_FLOAT_EQ(made.get<SpriteRenderer>()->color.a, 1);
        made.setActive(false);
        stage->startStage(1);
        stage->cancelInvoke();
    }
}

TEST_F(ShotsTest, ABombOnARopeLetsGoOfItBeforeItScatters) {
    addRopeTemplates();
    Object& ropes = Object::create("Ropes");
    stage->mRopeGroup = &ropes;
    play();
    Object& made = prop("bomb", {0, 3});
    Object& hold = Templates::instantiate("Prefabs/InGame/trap/rope", &ropes);
    hold.transform().setPosition({0, 3});
    hold.setActive(true);
    Rope& rope = *hold.get<Rope>();
    rope.m_fScale = 3;
    GameNoti::push("OnStartStageReady");
    ASSERT_EQ(rope.hungBody(), made.get<Rigidbody>());
    frames(2);
    // Called directly, without a knock. No frame runs before the checks, so cutting the rope and
    // scattering the shards both happen inside this call.
    made.get<Bomb>()->explode();
    EXPECT_TRUE(rope.isCut());
    EXPECT_FALSE(rope.get<DistanceJoint>()->connectedBody());
    EXPECT_EQ(flying(BulletType::Explode), Bomb::kBigShards);
}

TEST_F(ShotsTest, AShardOrBulletKillsAFigureAndOnlyTheGunsBulletSparesItTheFire) {
    // Each killer as its spawner sends it: along x, at the height of a figure's middle.
    const auto launch = [&](BulletType type) -> Object& {
        if (type == BulletType::Bullet || type == BulletType::Laser)
            return *stage->ShootBullet(type, 0, 0.8f, 10);
        Object& shard = stage->bodyPool().newTemplate(
            type == BulletType::Explode ? "item/explode" : "item/dynamite_explode", 0, 0.8f);
        // Position and activation come before the launch call, which sets the shard moving from
        // where it is.
        shard.transform().setPosition({0, 0.8f});
        shard.setActive(true);
        if (type == BulletType::Explode)
            shard.get<Bullet>()->Explode({1, 0}, 0.15f);
        else
            shard.get<Bullet>()->Dinamite({1, 0}, 2400);
        return shard;
    };
    struct Case {
        BulletType type;
        const char* target;
        bool burnt;
    };
    for (const Case& c : {Case{BulletType::Bullet, "enemy", false}, Case{BulletType::Bullet, "female", false},
                          Case{BulletType::Laser, "spy", true}, Case{BulletType::Explode, "enemy", true},
                          Case{BulletType::Dynamite, "spy", true}, Case{BulletType::Laser, "turret", true}}) {
        SCOPED_TRACE(fmt::format("{} at {}", static_cast<int>(c.type), c.target));
        play();
        Object& target = figure(c.target, {1.2f, 0});
        auto& victim = *target.get<Character>();
        Object& shot = launch(c.type);
        // Time enough to arrive: a bullet of speed 10 flies 10 / 0.5 = 20 units a second, so it
        // could cover 4 units in these 0.2 s, and the target stands 1.2 away.
        frames(12);
        EXPECT_TRUE(victim.isDied());
        EXPECT_EQ(victim.FireAnim->activeSelf(), c.burnt);
        EXPECT_FALSE(shot.activeSelf()) << "spent on its victim";
        target.setActive(false);
        stage->startStage(1);
        stage->cancelInvoke();
    }
}

TEST_F(ShotsTest, AWallStopsEveryShotButADynamiteShardBouncesOffBodiesUntilItsTimeIsUp) {
    wall({3, 1}, {0.3f, 2}).setTag("Static");
    play();
    Object& bullet = *stage->ShootBullet(BulletType::Bullet, 0, 0.8f, 10);
    // At 20 units a second the wall's face at x = 2.85 is reached in about 0.14 s, well within
    // these 30 frames.
    frames(30);
    EXPECT_FALSE(bullet.activeSelf());

    // The one shard of a blast of one starts to the left.
    Object& rock = prop("rock1", {-1, 0.6f});
    rock.get<Rigidbody>()->setKind(BodyKind::Static);
    stage->DynamiteExplode({0.5f, 0.5f}, 1);
    const auto shards = World::current().findAllWithTag("Bullet");
    // The bullet carries the same tag, so a count of one also shows that a spent shot is no longer
    // found.
    ASSERT_EQ(shards.size(), 1u);
    frames(6);
    EXPECT_TRUE(shards[0]->activeSelf()) << "it bounced off the rock";
    // The cast can drop part of a frame, but the six frames already run make up for it, so the
    // shard's life is over by now.
    frames(static_cast<int>(Bullet::kDynamiteLifeSeconds * 60));
    EXPECT_FALSE(shards[0]->activeSelf());
}

TEST_F(ShotsTest, AShotFacesItsFlightAndOneWithoutSpeedFacesRightWithoutDividingByIt) {
    for (float speed : {-10.0f, 0.0f, 10.0f}) {
        SCOPED_TRACE(speed);
        Object& shot = *stage->ShootBullet(BulletType::Bullet, 0, 3, speed);
        const Vec2 scale = shot.transform().localScale();
        EXPECT_TRUE(std::isfinite(scale.x));
        // Speed over its own magnitude would be 0 / 0 for the middle case, so a shot at rest must
        // take the value for facing right.
        EXPECT_FLOAT_EQ(scale.x, speed < 0 ? -1 : 1);
        EXPECT_FLOAT_EQ(shot.get<Bullet>()->speed(), speed);
        frames(5);
        EXPECT_NEAR(shot.get<Rigidbody>()->velocity().x, speed / 0.5f, 0.01f);
        shot.setActive(false);
    }
}

TEST_F(ShotsTest, DynamiteShardsStartEvenlyRoundTheBlastAndBlastShardsFaceTheirFlight) {
    stage->DynamiteExplode({0, 5}, 4);
    std::vector<float> angles;
    for (Object* shard : World::current().findAllWithTag("Bullet")) {
        const Vec2 offset = shard->transform().position() - Vec2{0, 5};
        EXPECT_GE(offset.length(), 0.2f - 1e-4f);
        EXPECT_LE(offset.length(), 0.3f + 1e-4f);
        // GetDistRotate turns (-cos a, sin a): the spawner's angle a is 180 degrees less the offset's.
        angles.push_back(std::fmod(std::round(540 - std::atan2(offset.y, offset.x) * 180 / 3.14159265f), 360));
        // Put away so that the second blast's loop does not pick up these shards.
        shard->setActive(false);
    }
    // Four shards are 360 / 4 = 90 degrees apart. The order matters too: the first starts at 90
    // and the last comes round to 0.
    EXPECT_EQ(angles, (std::vector<float>{90, 180, 270, 0}));

    stage->BombExplode({0, 5}, 10);
    frames(3);
    for (Object* shard : World::current().findAllWithTag("Bullet")) {
        const Vec2 v = shard->get<Rigidbody>()->velocity();
        const float facing = shard->transform().rotation();
        // The remainder folds the difference into -180 to 180, so a facing of 359.5 against a
        // flight of -0.5 counts as equal.
        EXPECT_NEAR(std::remainder(facing - std::atan2(v.y, v.x) * 180 / 3.14159265f, 360), 0, 1);
    }
}

TEST_F(ShotsTest, TheGunsShotKillsTheGuardAndTheTurretsLaserBurnsTheHero) {
    Spy& spy = hero({-2, 0});
    Object& guard = figure("enemy", {1.5f, 0});
    play();
    spy.onSelectItemMount(std::string("gun"));
    spy.onAttack();
    frames(40);
    EXPECT_TRUE(guard.get<Character>()->isDied());
    EXPECT_FALSE(spy.isDied());
    // Out of the way before the turret is placed further along the same line.
    guard.setActive(false);

    Object& turret = figure("turret", {3, 0});
    // Mirrored to face left, towards the hero at x = -2.
    turret.transform().setLocalScale({-1, 1});
    spy.onSelectItemMount(std::string("none"));
    play();
    frames(120);
    EXPECT_TRUE(spy.isDied());
    EXPECT_TRUE(spy.FireAnim->activeSelf()) << "a laser burns";
}

} // namespace
} // namespace tw::testing
