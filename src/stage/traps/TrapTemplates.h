#pragma once

namespace tw {

/// Registers the templates of the traps under the folder "trap": the hanging weight "trap1", the spikes "trap2", the
/// blade "trap3", the spiked ball "trap13", the crusher "trap11", the trapdoor "trap12", the barrier "trap16", the
/// block "trap17", their switches "trap11_on", "trap16_on" and "trap17_on", the arrow turret "trap33", the spark
/// "trap_spark" and the pinball surfaces "pinball_bumper" and "pinball_bar".
void addTrapTemplates();

} // namespace tw
