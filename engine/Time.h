#pragma once

#include <cstdint>

namespace engine {

// The three scaled clocks the game reads, the time scale and the fixed step.
class Time {
  public:
    // Frame duration scaled by the time scale; inside a fixed step it is the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedStep_ * running() : delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    // Scaled seconds since the app started, and since the current scene loaded.
    double gameTime() const { return gameTime_; }
    double levelTime() const { return gameTime_ - levelStart_; }
    // The game's time scale. While a full-screen overlay covers the game (an ad) the scaled
    // clocks stand still whatever it says, and run at it again once the overlay has gone.
    float timeScale() const { return scale_; }
    void setTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    bool heldByOverlay() const { return holds_ > 0; }
    float fixedStep() const { return fixedStep_; }
    std::uint64_t frame() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }

  private:
    friend class Engine;
    friend class Ui;
    float running() const { return holds_ > 0 ? 0.0f : scale_; }

    float delta_ = 0;
    float unscaledDelta_ = 0;
    double gameTime_ = 0;
    double levelStart_ = 0;
    float scale_ = 1;
    float fixedStep_ = 1.0f / 60.0f;
    double accumulator_ = 0;
    std::uint64_t frame_ = 0;
    bool inFixedStep_ = false;
    int holds_ = 0;
};

}  // namespace engine
