#pragma once
// How one navigation agent moves. Sizes are metres, speeds metres per second.

namespace engine {

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    // Degrees per second. Not used by the crowd, which only moves agents; the owner turns its
    // object with TurnTowards at this rate.
    float angularSpeed = 120.0f;
    // The agent stops once its remaining walk is this short.
    float stoppingDistance = 0.0f;
    // Steer around other agents and keep apart from them; off, it walks through them.
    bool obstacleAvoidance = true;
};

}  // namespace engine
