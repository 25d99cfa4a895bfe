#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFixture.h"

#include <string>
#include <vector>

namespace tw::testing {

/// A world whose frames each run exactly one physics step.
class PhysicsTest : public SceneTest {
protected:
    void steps(int count) { frames(count, Time::kFixedStep); }

    /// A still box whose top is at y = 0.
    Object& ground(std::string_view name = "Ground", float width = 20) {
        Object& object = Object::create(name);
        object.transform().setPosition({0, -0.5f});
        object.add<BoxCollider>(Vec2{width, 1});
        return object;
    }

    Object& ball(std::string_view name, Vec2 at, float radius = 0.25f) {
        Object& object = Object::create(name);
        object.transform().setPosition(at);
        object.add<CircleCollider>(radius);
        object.add<Rigidbody>();
        return object;
    }

    Physics& physics() { return world->system<Physics>(); }
};

/// Writes the contacts it hears into a shared journal ("label.enter Other"), and counts the stays.
class ContactLog : public Component {
public:
    ContactLog(std::vector<std::string>& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    int stays = 0;
    int triggerStays = 0;
    std::vector<Collision> enters;
    /// Where the object and its body were when the first contact was told.
    Vec2 shownAtEnter;
    Vec2 bodyAtEnter;
    bool destroyOnEnter = false;

protected:
    void collisionEnter(const Collision& collision) override {
        if (enters.empty()) {
            shownAtEnter = transform().position();
            if (auto* body = get<Rigidbody>())
                bodyAtEnter = body->position();
        }
        enters.push_back(collision);
        note("enter", collision.object());
        if (destroyOnEnter)
            object().destroy();
    }
    void collisionStay(const Collision&) override { ++stays; }
    void collisionExit(const Collision& collision) override { note("exit", collision.object()); }
    void triggerEnter(Collider& other) override { note("triggerEnter", other.object()); }
    void triggerStay(Collider&) override { ++triggerStays; }
    void triggerExit(Collider& other) override { note("triggerExit", other.object()); }

private:
    void note(const char* what, const Object& other) { m_journal.push_back(m_label + "." + what + " " + other.name()); }
    std::vector<std::string>& m_journal;
    std::string m_label;
};

} // namespace tw::testing
