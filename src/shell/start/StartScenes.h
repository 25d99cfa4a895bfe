#pragma once

namespace tw {

/// The objects of the scenes before the main one: "Start" (the splash and the choice of the next scene), "GDPR"
/// (the EEA consent), "Agreement" (the terms for Korean players) and "Opening" (the short animated opening). Each is
/// called while its scene is being built, after the services that live for the whole run exist.
void buildStartScene();
void buildGDPRScene();
void buildAgreementScene();
void buildOpeningScene();

} // namespace tw
