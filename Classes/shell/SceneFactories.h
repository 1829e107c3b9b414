#pragma once
// Factories of the main screens that other units start without depending on the screens' classes
// (the launch handler runs the splash; several screens go back to character selection). Each returns
// a new auto-released scene holding one instance of the screen's layer, or null on failure.

namespace easel {
class Scene;
}

/// The splash screen (`SplashActivity`), the launch handler's first scene.
easel::Scene* createSplashScene();
/// The home screen (`HelloWorld`).
easel::Scene* createHomeScene();
/// The character selection screen (`LevelScreen`).
easel::Scene* createCharacterSelectionScene();
/// The game complete screen (`GameCompliteScreen`).
easel::Scene* createGameCompleteScene();
