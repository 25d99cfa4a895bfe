#include "stage/portals/Potal.h"

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "stage/Stage.h"
#include "stage/characters/Character.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

namespace tw {
namespace {

constexpr float kPulse = 0.5f;
constexpr float kPulseSeconds = 2;
constexpr int kPulseVibrato = 1;
constexpr float kPulseElasticity = 0.3f;

/// The colours that tell which portals lead into each other.
constexpr std::array<Color, 5> kPairColours = {Color::hex(0xa66bff), Color::hex(0xff9f1a), Color::hex(0x3ccf6e),
                                               Color::hex(0x2ec5ff), Color::hex(0xff5fa2)};
/// A portal that leads nowhere.
constexpr Color kClosedColour = Color::hex(0x8e9bc4);

Potal* portalOf(Object* object) {
    return object ? object->get<Potal>() : nullptr;
}

/// The portals that `start` leads into, and on, until one comes round again: their lowest number names the loop
/// they end in, which every portal leading into it shares.
int loopNumber(Potal& start) {
    std::vector<Potal*> seen;
    Potal* at = &start;
    while (at && std::find(seen.begin(), seen.end(), at) == seen.end()) {
        seen.push_back(at);
        at = portalOf(at->partner());
    }
    if (!at)
        return 0;
    int lowest = at->number();
    for (auto it = std::find(seen.begin(), seen.end(), at); it != seen.end(); ++it)
        lowest = std::min(lowest, (*it)->number());
    return lowest;
}

} // namespace

void Potal::awake() {
    GameNoti::add("onStartStage", onNotiVoid(*this, &Potal::onStartStage));
    m_rnd = zWellRandom(0);
}

void Potal::enabled() {
    GameNoti::enable(onNotiVoid(*this, &Potal::onStartStage), true);
    // A pooled portal leads nowhere until this stage pairs it.
    m_nextPotal = {};
    m_cStage = Stage::inst ? Stage::inst->handle() : Handle<Component>{};
    tintRim();
    startPulse();
}

void Potal::disabled() {
    Object& look = Look ? *Look : object();
    Tweens::kill(look);
    GameNoti::enable(onNotiVoid(*this, &Potal::onStartStage), false);
    m_nextPotal = {};
    // A stage that ends while a body travels stops its tweens: the body would go back to its pool shrunk and off
    // the simulation.
    for (const Transit& transit : m_transits) {
        Object* body = transit.traveller.get();
        if (!body)
            continue;
        Tweens::kill(*body);
        body->transform().setLocalScale(transit.scale);
        if (auto* rigid = body->get<Rigidbody>())
            rigid->setSimulated(true);
        if (auto* figure = body->get<Character>())
            figure->SetPotal(false);
    }
    m_transits.clear();
}

void Potal::settle(const Object& traveller) {
    std::erase_if(m_transits, [&](const Transit& transit) {
        return !transit.traveller.get() || transit.traveller.get() == &traveller;
    });
}

void Potal::startPulse() {
    Object& look = Look ? *Look : object();
    Tweens::kill(look);
    look.transform().setLocalScale(1);
    Tweens::punchScale(look, {kPulse, kPulse}, kPulseSeconds, kPulseVibrato, kPulseElasticity).loops(-1);
}

int Potal::number() const {
    try {
        return G::toNum(object().name());
    } catch (const std::exception&) {
        return 0;
    }
}

void Potal::onStartStage() {
    m_nextPotal = {};
    std::vector<Object*> found = World::current().findAllWithTag(object().tag());
    // Ordered by number, so that a stage pairs the same way however its pooled portals were made.
    std::stable_sort(found.begin(), found.end(), [](Object* a, Object* b) {
        return portalOf(a) && portalOf(b) && portalOf(a)->number() < portalOf(b)->number();
    });
    if (found.size() >= 2) {
        std::vector<std::size_t> candidates;
        for (std::size_t i = found.size(); i-- > 0;)
            if (found[i] != &object())
                candidates.push_back(i);
        const auto* stage = static_cast<Stage*>(m_cStage.get());
        m_rnd.seed(static_cast<std::uint32_t>((stage ? stage->m_nStage : 0) + number()));
        const int pick = m_rnd.rand(0, static_cast<int>(candidates.size()) - 1);
        m_nextPotal = found[candidates[static_cast<std::size_t>(pick)]]->handle();
    }
    // Every portal pairs in this same call; the colours follow once all of them have.
    invoke("tintRim", 0, [this] { tintRim(); });
}

void Potal::tintRim() {
    const int loop = m_nextPotal.get() ? loopNumber(*this) : 0;
    const Color colour =
        loop > 0 ? kPairColours[static_cast<std::size_t>(loop - 1) % kPairColours.size()] : kClosedColour;
    if (Rim)
        Rim->color = colour;
}

void Potal::update() {
    Object& look = Look ? *Look : object();
    look.transform().setLocalRotation(look.transform().localRotation() + TurnSpeed * Time::delta());
}

void Potal::triggerEnter(Collider& collider) {
    Rigidbody* body = collider.attachedRigidbody();
    Object* partner = m_nextPotal.get();
    // Leading nowhere, it takes nothing in: a body it swallowed would be lost for good.
    if (!body || !partner || !partner->activeInHierarchy())
        return;
    auto* stage = static_cast<Stage*>(m_cStage.get());
    if (!stage)
        return;
    Object& traveller = body->object();
    const int self = Stage::instanceId(object());
    ObjData* known = stage->loadObjData(traveller);
    if (known && (known->bMoveStart || known->nPotalID == self))
        return;
    if (stage->IsRope(Stage::instanceId(traveller)))
        return;
    ObjData& record = known ? *known : stage->saveObjData(traveller);

    m_transits.push_back({traveller.handle(), record.vec3Scale});
    body->setSimulated(false);
    record.nPotalID = Stage::instanceId(*partner);
    if (auto* figure = traveller.get<Character>())
        figure->SetPotal(true);
    GameSnd::Play("potal_in", 1, -1);
    record.bMoveStart = true;
    Sequence in = Tweens::sequence(traveller);
    in.append(Tweens::scale(traveller, 0, kInSeconds));
    in.join(Tweens::move(traveller, transform().position(), kInSeconds));
    in.appendCallback([this, guard = handle(), who = traveller.handle(), to = partner->handle()] {
        if (Object* arrived = who.get(); arrived && guard.get())
            arrive(*arrived, to);
    });
}

void Potal::arrive(Object& traveller, Handle<Object> partner) {
    auto* body = traveller.get<Rigidbody>();
    if (body)
        body->setSimulated(true);
    Object* exit = partner.get();
    auto* stage = static_cast<Stage*>(m_cStage.get());
    ObjData* record = stage ? stage->loadObjData(traveller) : nullptr;
    const Vec2 scale = record ? record->vec3Scale : Vec2{1, 1};
    if (!exit || !exit->activeInHierarchy() || !stage) {
        // The partner went while the body travelled: it comes back out here, rather than stay shrunk to nothing.
        traveller.transform().setLocalScale(scale);
        if (record)
            record->bMoveStart = false;
        settle(traveller);
        if (auto* figure = traveller.get<Character>())
            figure->SetPotal(false);
        return;
    }
    GameSnd::Play("potal_out", 1, -1);
    traveller.transform().setPosition(exit->transform().position());
    Sequence out = Tweens::sequence(traveller);
    out.append(Tweens::scale(traveller, scale, kOutSeconds));
    out.appendCallback([this, guard = handle(), who = traveller.handle()] {
        Object* done = who.get();
        if (!done)
            return;
        if (guard.get())
            settle(*done);
        if (auto* figure = done->get<Character>())
            figure->SetPotal(false);
    });
    out.appendInterval(kSettleSeconds);
    out.appendCallback([who = traveller.handle(), guard = m_cStage] {
        auto* owner = static_cast<Stage*>(guard.get());
        if (Object* done = who.get(); done && owner)
            if (ObjData* settled = owner->loadObjData(*done))
                settled->bMoveStart = false;
    });
}

} // namespace tw
