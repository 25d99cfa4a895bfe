/*
 * Turns the blade every frame and passes its touch on to items as a death; both methods do nothing
 * unless the object is named trap3.
 */
#include "stage/traps/Trap.h"

#include "engine/core/Time.h"
#include "stage/props/Item.h"

namespace tw {

void Trap::update() {
    if (name() != "trap3")
        return;
    // Scaled by the frame time to keep the pace independent of the frame rate: at 90, a frame of
    // 0.1 seconds turns it 9 degrees.
    transform().setLocalRotation(transform().localRotation() + TurnSpeed * Time::delta());
}

void Trap::collisionEnter(const Collision& collision) {
    if (name() != "trap3")
        return;
    Object& other = collision.object();
    const std::string& tag = other.tag();
    Item* item = other.get<Item>();
    if (!item)
        return;
    if (tag == "Bag" || tag == "Key" || tag == "Safe")
        item->onDie(true, true);
    else if (tag == "Coin")
        item->onDie(false, true);
}

} // namespace tw
