// The slot through which an engine owns the state of the game it runs, without knowing its type:
// the game derives its context from this base and hands it to the engine, which frees it.
#pragma once

namespace engine {

class GameContextBase {
public:
    GameContextBase() = default;
    virtual ~GameContextBase() = default;
    GameContextBase(const GameContextBase&) = delete;
    GameContextBase& operator=(const GameContextBase&) = delete;
};

}  // namespace engine
