#pragma once
// The games' way back to the hub. The hub starts every game, so a game cannot name the hub without
// a link cycle; instead the hub registers its scene factory here and a home button asks for it.

namespace tw {
class Scene;
}

class HubLink {
public:
    using SceneFactory = tw::Scene* (*)();

    // The factory that makes a new hub scene; null forgets the one registered before.
    static void registerHub(SceneFactory factory);
    // A new hub scene, or null with the log line "no hub to go back to" when none is registered.
    static tw::Scene* createHubScene();
    // Replaces the running scene with a new hub scene. Without a hub the running scene stays and
    // the result is false.
    static bool replaceWithHub();
};
